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

namespace {

TEST_F(ClaimButtonTest, TheClaimPaysOncePerVideoHoweverOftenItIsPressed) {
  struct HeldAdvert : engine::AdvertPresenter {
    std::vector<std::function<void(bool)>> open;
    void Present(bool, std::function<void(bool)> finished) override { open.push_back(std::move(finished)); }
  };
  auto ads = std::make_shared<HeldAdvert>();
  engine::Sdk::SetPresenter(ads);
  int paid = 0;
  engine::ScopedSubscription grant = RVClaimButton::EventOnClaimWatched.Subscribe([&](int f) { paid += f; });
  LevelManager::EventOnLevelCompleted.Fire(true);
  ASSERT_TRUE(button->activeSelf());
  Step();
  auto* b = button->GetComponent<engine::ui::Button>();
  b->onClick.Fire();
  b->onClick.Fire();  // a double tap in one frame
  Step();
  b->onClick.Fire();  // and again while the video plays
  Step();
  ASSERT_EQ(ads->open.size(), 1u) << "one video";
  ads->open.front()(true);
  Step(3);
  EXPECT_EQ(paid, 3) << "one claim of the factor";
}

}  // namespace
