// The target shapes over the level: the finished piece's outline stands over the piece
// only once the level is done, in the counter-testing scene as in the plain one.
#include <gtest/gtest.h>

#include "Game/GameEvents.h"
#include "Scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "support/TestWorld.h"

namespace {

class TargetDisplay : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(540, 960);
    Scenes::RegisterAll();
  }
  void TearDown() override {
    engine::Sdk::SetCohortName("");
    TestWorld::TearDown();
  }
  static bool Shown(const char* name) {
    engine::GameObject* obj = ActiveScene().FindObject(name);
    return obj && obj->activeInHierarchy();
  }

  // The finished piece's outline through a level of the cohort's gameplay scene.
  static void PlayThrough(const char* cohort) {
    engine::Sdk::SetCohortName(cohort);
    engine::SceneManager::LoadNow(Scenes::kBootstrap);
    Step(4);  // the bootstrap hands over to the gameplay scene of the cohort
    ASSERT_NE(ActiveScene().FindObject("FinalShape"), nullptr);
    EXPECT_FALSE(Shown("FinalShape")) << "on the start screen";
    GameEvents::EventOnStartGame.Fire();
    Step();
    EXPECT_FALSE(Shown("FinalShape")) << "while carving";
    LevelEvents::EventOnLevelCompleted.Fire(true);
    Step();
    EXPECT_TRUE(Shown("FinalShape")) << "over the finished piece";
  }
};

TEST_F(TargetDisplay, TheFinishedOutlineShowsOnlyOnceTheLevelIsCompleted) { PlayThrough(""); }

TEST_F(TargetDisplay, TheFinishedOutlineShowsOnlyOnceTheLevelIsCompletedInTheCounterVersion) {
  PlayThrough("CounterTestingVersion");
}

}  // namespace
