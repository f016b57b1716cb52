// The continue gate between two states: however often continue is pressed, a stage moves
// on at most once per request, never past the last state, and the tutorial's interstitial
// exemption covers a tutorial level to its very end.
#include "Analytics/AdsManager.h"
#include "Lathe/ShapeAnalys.h"
#include "UI/StageHint.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

namespace {

class ContinueGateTest : public TestWorld {
 protected:
  GameManager* gm = nullptr;
  StageHint* hint = nullptr;

  // `tutorialLevel` < 0: no pacing data, so every continue goes through an interstitial.
  void Build(int tutorialLevel) {
    Load([&](engine::Scene& s) {
      if (tutorialLevel >= 0) {
        auto* ads = s.CreateObject("Ads")->AddComponent<Ingame::AdsManager>();
        ads->m_AdFrequencyData.m_AdDatas.push_back({0, 0, 0, tutorialLevel, "Control"});
      }
      gm = s.CreateObject("GM")->AddComponent<GameManager>();
      gm->shapes = {std::make_shared<engine::Sprite>()};
      auto* label = s.CreateObject("Hint")->AddComponent<engine::ui::UIText>();
      hint = label->gameObject().AddComponent<StageHint>();
      hint->label = label;
    });
    Step();
  }
};

TEST_F(ContinueGateTest, ADoubleTapWhileTheAdvertIsUpAdvancesOneStage) {
  Build(-1);
  gm->SetState(GameState::TURNING);
  gm->CheckFSABTests();
  gm->CheckFSABTests();  // the second tap of a double tap
  Step(3);
  EXPECT_EQ(gm->State(), GameState::SMOOTHING);
  EXPECT_FALSE(gm->IsWaitingForGate());
  gm->CheckFSABTests();  // a later press is a new request
  Step(3);
  EXPECT_EQ(gm->State(), GameState::PAINTING);
}

TEST_F(ContinueGateTest, AnAdvertAnsweringAfterTheStageMovedOnDoesNotMoveItAgain) {
  Build(-1);
  gm->SetState(GameState::TURNING);
  gm->CheckFSABTests();
  gm->NextState();  // something else (a rewarded skip) moved the stage meanwhile
  Step(3);
  EXPECT_EQ(gm->State(), GameState::SMOOTHING);
}

TEST_F(ContinueGateTest, ContinueDuringNextStaysInNext) {
  for (int tutorialLevel : {-1, 5}) {
    SCOPED_TRACE(tutorialLevel);
    Build(tutorialLevel);
    gm->SetState(GameState::NEXT);
    Step();
    for (int press = 0; press < 3; ++press) {
      gm->CheckFSABTests();
      Step(3);
    }
    EXPECT_EQ(gm->State(), GameState::NEXT);
    EXPECT_EQ(hint->label->text, "");
  }
}

TEST_F(ContinueGateTest, AStateOutsideTheMachineIsRefusedAndLogged) {
  Build(-1);
  gm->SetState(GameState::FINAL);
  engine::LogCapture log;
  gm->SetState(static_cast<GameState>(8));
  gm->SetState(static_cast<GameState>(-1));
  EXPECT_EQ(gm->State(), GameState::FINAL);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  Step();
}

// The tutorial's exemption is about the level being played: the counter already moved on at
// PAINTING, but the end of the last tutorial level still shows no interstitial.
TEST_F(ContinueGateTest, TheLastTutorialLevelEndsWithoutAnInterstitialAndTheNextLevelAsksForOne) {
  struct Case {
    int level;
    bool asksAtTheEnd;
  };
  for (Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.level);
    engine::Settings::SetInt("Level", c.level);
    Build(2);
    gm->SetState(GameState::TURNING);
    for (GameState expected : {GameState::SMOOTHING, GameState::PAINTING}) {
      gm->CheckFSABTests();
      Step(3);
      ASSERT_EQ(gm->State(), expected);
    }
    ShapeAnalys::EventOnLevelCompleted.Fire();  // the level counts as completed at PAINTING
    ASSERT_EQ(gm->Level(), c.level + 1);
    for (GameState expected : {GameState::FINAL, GameState::NEXT}) {
      gm->CheckFSABTests();
      EXPECT_EQ(gm->IsWaitingForGate(), c.asksAtTheEnd);
      Step(3);
      EXPECT_EQ(gm->State(), expected);
    }
  }
}

}  // namespace
