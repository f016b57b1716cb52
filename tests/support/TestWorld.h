#pragma once
// The base fixture for tests that use the game: the engine reset of EngineTest, then the
// game's own class-level state reset too (ResetGameState), before and after each test.
#include "Game/GameManager.h"
#include "Game/GameReset.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "support/EngineTest.h"

class TestWorld : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetGameState();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetGameState();
  }
};
