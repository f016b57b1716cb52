#pragma once
// The game's economy in a scene of its own, in the incremental cohort, over a fresh data
// folder with the wall clock fixed.
#include <gtest/gtest.h>

#include "Economy/IncrementalManager.h"
#include "Economy/MoneyManager.h"
#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Scenes/EconomyScene.h"
#include "TandryPackages/Items/ItemsFixture.h"
#include "engine/core/Application.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

namespace economy_test {

using namespace items_test;

class EconomyFixture : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    engine::Sdk::Reset();
    engine::Sdk::SetCohortName("Incremental");
    GameManager::ClearEvents();
    IncrementalManager::ClearEvents();
    IncrementalManager::s_PLAYED_GAME = 0;
    engine::SceneManager::Register(3, "economy", [](engine::Scene& s) {
      s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
      Scenes::BuildEconomy(s);
      s.CreateObject("GameManager")->AddComponent<GameManager>();
    });
  }
  void TearDown() override {
    engine::Sdk::Reset();
    IncrementalManager::s_PLAYED_GAME = 0;
    ItemsFixture::TearDown();
  }
  static void LoadEconomy() {
    engine::SceneManager::LoadNow(3);
    Step(1);
  }
  // Quits the run as the game does (the quit writes the time of leaving) and starts anew.
  static void QuitAndRelaunch() {
    engine::Application::Quitting().Fire();
    engine::Settings::Flush(true);
    Relaunch();
  }
  static IncrementalManager& Incremental() { return *IncrementalManager::Instance(); }
  static MoneyManager& Wallet() { return *MoneyManager::Instance(); }
};

}  // namespace economy_test
