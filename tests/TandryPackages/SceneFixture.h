#pragma once
// An empty scene loaded for each test on the base fixture, stepped at 60 frames per second.
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace tandry_test {

class SceneFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadEmpty();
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
