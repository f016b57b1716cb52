// The claim offer of a won level ("CLAIM X3"): shown only when a rewarded video is there to
// show and something in the scene grants the claim, never on a lost level.
#include "Analytics/RVNextLevelButton.h"
#include "Game/LevelManager.h"
#include "Lathe/Redo.h"
#include "Scenes/LevelHud.h"
#include "support/TestWorld.h"

namespace {

class ClaimButtonTest : public TestWorld {
 protected:
  engine::GameObject* button = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      auto* redo = s.CreateObject("Redo")->AddComponent<Redo>();
      Scenes::BuildLevelHud(s, *redo);
      button = s.FindObject("RVClaimButton");
    });
    Step();
    ASSERT_NE(button, nullptr);
  }
};

TEST_F(ClaimButtonTest, ShownOnAWonLevelOnlyWithAVideoAndAGrant) {
  struct Case {
    bool completed, video, grant, shown;
  };
  const Case cases[] = {
      {true, true, true, true},   {true, false, true, false},  {true, true, false, false},
      {false, true, true, false}, {true, false, false, false},
  };
  EXPECT_FALSE(button->activeSelf()) << "hidden until the level ends";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.completed << c.video << c.grant);
    engine::Sdk::SetRewardedVideoAvailable(c.video);
    engine::ScopedSubscription grant;
    if (c.grant) grant = RVClaimButton::EventOnClaimWatched.Subscribe([](int) {});
    LevelManager::EventOnLevelCompleted.Fire(c.completed);
    EXPECT_EQ(button->activeSelf(), c.shown);
    GameManager::EventOnNextLevel.Fire();
    EXPECT_FALSE(button->activeSelf());
  }
}

}  // namespace
