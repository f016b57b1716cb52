#pragma once
// An empty scene loaded for each test, stepped at 60 frames per second.
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tandry_test {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(0, "test", [](engine::Scene&) {});
    engine::SceneManager::LoadNow(0);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
    }
  }
};

// A pooled thing: a component a template can carry.
struct Token : engine::Component {
  int serial = 0;
};

inline engine::Prefab TokenPrefab(const char* name = "Token") {
  return engine::Prefab{name, [](engine::GameObject& g) { g.AddComponent<Token>(); }};
}

}  // namespace tandry_test
