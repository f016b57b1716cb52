#pragma once
// An empty loaded scene stepped at 60 frames per second, and a way to build a particle
// system with its starting values set before it wakes, as a scene builder would.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Screen.h"
#include "support/EngineTest.h"

namespace particle_test {

class ParticleScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadEmpty("particles");
  }
  // A quiet system by default: no steady emission, long lives, a fixed seed.
  static engine::ParticleSystem* MakeSystem(const std::function<void(engine::ParticleSystem&)>& configure,
                                            engine::Vector3 position = {}) {
    engine::Scene& scene = *engine::SceneManager::Active();
    scene.BeginBuild();
    engine::GameObject* go = scene.CreateObject("effect");
    go->transform().setPosition(position);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->randomSeed = 42;
    configure(*ps);
    scene.EndBuild();
    return ps;
  }
};

}  // namespace particle_test
