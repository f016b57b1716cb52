#pragma once
// An empty loaded scene stepped at 60 frames per second, and a way to build a particle
// system with its editor values set before it wakes, as a scene builder would.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Screen.h"

namespace particle_test {

class ParticleScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    engine::Time::Reset();
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(0, "particles", [](engine::Scene&) {});
    engine::SceneManager::LoadNow(0);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Screen::SetSize(540, 960);
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::GameLoop::RunFrame(kDt, kDt);
    }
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
