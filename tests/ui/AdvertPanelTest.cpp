// The window's advert panel: what closing it reports, that each advert reports exactly
// once, and that it sits above the game and its touches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UITestWorld.h"
#include "engine/ui/AdvertPanel.h"
#include "engine/ui/AdvertPanelView.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Drives an AdvertPanel as the Sdk's presenter and checks what its callbacks report when an advert
// is closed early, closed late, queued behind another or cut off by a shutdown. SetUp gives each
// test a new panel with a countdown short enough to run out in frames stepped at 60 per second.
// Reports from ShowRewarded collect in results in the order they arrive.
class AdvertPanelFixture : public ui_test::UITestWorld {
 protected:
  void SetUp() override {
    UITestWorld::SetUp();
    panel = std::make_shared<AdvertPanel>();
    panel->rewardedSeconds = 2.0f;
    panel->interstitialSeconds = 1.0f;
    Sdk::SetPresenter(panel);
  }
  void TearDown() override {
    Sdk::Reset();
    UITestWorld::TearDown();
  }
  void TapClose() { Tap(540, 295); }
  void ShowRewarded() {
    Sdk::ShowRewardedVideo(receiver, [this](bool watched) { results.push_back(watched); });
  }
  std::shared_ptr<AdvertPanel> panel;
  std::shared_ptr<int> receiver = std::make_shared<int>(0);
  std::vector<bool> results;
};

}  // namespace

TEST_F(AdvertPanelFixture, RewardedVideoClosedEarlyIsNotWatched) {
  ShowRewarded();
  // Thirty frames are half a second, well inside the two-second countdown, so the callback gets
  // false.
  Step(30);
  ASSERT_TRUE(panel->IsShowing());
  TapClose();
  Step();
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdvertPanelFixture, RewardedVideoClosedAfterTheCountdownIsWatched) {
  ShowRewarded();
  Time::setTimeScale(0);  // the game pauses under an advert; the countdown runs on real time
  // 122 frames at 1/60 s come to about 2.03 s, just past the two-second countdown.
  Step(2 * 60 + 2);
  ASSERT_TRUE(panel->IsShowing());
  EXPECT_FLOAT_EQ(panel->View()->Remaining(), 0.0f);
  TapClose();
  Step(5);
  EXPECT_EQ(results, std::vector<bool>{true});
  Tap(540, 295);  // nothing left to close
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdvertPanelFixture, ThePanelCoversTheGameAndItsTouches) {
  int gameClicks = 0, freePresses = 0;
  Canvas* game = NewCanvas(10);
  Button* b = UIFactory::CreateButton(S(), "game", &game->transform(), "Go", {1080, 1920}, Color::White());
  ScopedSubscription s1 = b->onClick.Subscribe([&] { ++gameClicks; });
  ScopedSubscription s2 = UIEventSystem::UnclaimedPointerDown().Subscribe([&] { ++freePresses; });
  UIFactory::RectOf(*b).Stretch();
  // While the full-screen button is inactive, the panel alone can keep the first tap from the drag
  // area. The button is back before the close tap, which then shows that the panel outranks
  // sorting order 10.
  b->gameObject().SetActive(false);
  Step();
  int done = 0;
  Sdk::ShowInterstitial(receiver, [&] { ++done; });
  Step();
  Tap(540, 1500);
  EXPECT_EQ(freePresses, 0) << "the drag area gets nothing while the advert is up";
  b->gameObject().SetActive(true);
  TapClose();
  EXPECT_EQ(gameClicks, 0) << "the panel is above every game canvas";
  Step();
  EXPECT_EQ(done, 1) << "an interstitial can be closed at any time";
  Tap(540, 1500);
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdvertPanelFixture, AdvertsWaitTheirTurnAndSurviveASceneLoad) {
  ShowRewarded();
  ShowRewarded();
  Step();
  EXPECT_EQ(panel->Waiting(), 1u);
  SceneManager::LoadScene(0);  // the level reloads under the advert
  Step(2 * 60 + 2);
  TapClose();
  Step(2);
  EXPECT_EQ(results, std::vector<bool>{true});
  ASSERT_TRUE(panel->IsShowing()) << "the second one follows";
  // The second advert has been up for a few frames at most, far short of two seconds, so closing
  // it reports false.
  TapClose();
  Step(2);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(AdvertPanelFixture, TearingEverythingDownStillReportsEachAdvertOnce) {
  std::vector<bool> direct;
  panel->Present(true, [&](bool w) { direct.push_back(w); });
  panel->Present(false, [&](bool w) { direct.push_back(w); });
  Step(3);
  // One advert is showing and one is queued. The shutdown happens inside the test because both
  // callbacks refer to the local vector, which is gone by TearDown.
  SceneManager::Shutdown();
  EXPECT_EQ(direct, (std::vector<bool>{false, false}));
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_EQ(panel->Waiting(), 0u);
}

TEST_F(AdvertPanelFixture, WritesThePanelAsAPicture) {
  ShowRewarded();
  Step(40);
  Image screen(540, 960);
  UIRenderer::Get().Draw(screen);
  EXPECT_TRUE(screen.SavePng(::testing::TempDir() + "spindle_advert_panel.png"));
  // Dark all over, behind the title and the button.
  const Color32 corner = screen.GetPixel(10, 10);
  EXPECT_LT(corner.r, 40);
  EXPECT_EQ(corner.a, 255);
  // The 40 frames before and these 120 make about 2.67 s, so the second picture has the countdown
  // run out.
  Step(2 * 60);
  UIRenderer::Get().Draw(screen);
  EXPECT_TRUE(screen.SavePng(::testing::TempDir() + "spindle_advert_panel_done.png"));
}
