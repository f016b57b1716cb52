#include <string>
#include <vector>

#include "Analytics/RVNextLevelButton.h"
#include "ClientOrder/ClientOfferManager.h"
#include "Economy/LevelRewardPayer.h"
#include "Economy/MoneyManager.h"
#include "Game/LevelManager.h"
#include "Lathe/DragReader.h"
#include "Lathe/ShapeAnalys.h"
#include "UI/LevelScreens.h"
#include "UI/MenusManager.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

namespace {

class LevelScreensTest : public TestWorld {
 protected:
  GameManager* gm = nullptr;
  ButtonsController* ctrl = nullptr;
  FinalMenu* final = nullptr;
  engine::ui::Button* next = nullptr;
  engine::ui::UIText* money = nullptr;
  engine::ui::UIText* acc = nullptr;
  engine::GameObject* bar = nullptr;
  engine::GameObject* restart = nullptr;
  engine::ui::UIImage* black = nullptr;
  // Counts the stages entered after turning. A double advance from turning would pass through
  // smoothing and painting and show up as 2.
  int advances = 0;

  void SetUp() override {
    TestWorld::SetUp();
    // The menu events are static, so subscriptions from an earlier test are dropped before this
    // scene adds its own.
    MenusManager::ClearEvents();
    Load([this](engine::Scene& s) {
      gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->shapes.push_back(std::make_shared<engine::Sprite>());
      auto* lm = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
      lm->maxReward = 100;
      auto* menus = s.CreateObject("Menus")->AddComponent<MenusManager>();
      black = s.CreateObject("Black")->AddComponent<engine::ui::UIImage>();
      menus->m_BlackFade = black;
      auto* nextObj = s.CreateObject("ContinueButton");
      next = nextObj->AddComponent<engine::ui::Button>();
      ctrl = s.CreateObject("Buttons")->AddComponent<ButtonsController>();
      ctrl->next = next;
      ctrl->continueDelay = 5;
      auto* content = s.CreateObject("FinalContent");
      money = s.CreateObject("Money", &content->transform())->AddComponent<engine::ui::UIText>();
      acc = s.CreateObject("Accuracy", &content->transform())->AddComponent<engine::ui::UIText>();
      bar = s.CreateObject("Bar", &content->transform());
      restart = s.CreateObject("Restart", &content->transform());
      final = s.CreateObject("FinalMenu")->AddComponent<FinalMenu>();
      final->content = content;
      final->finalMoney = money;
      final->accuracy = acc;
      final->bar = &bar->transform();
      final->restartButton = restart;
      final->countMoneyTime = 2;
    });
    GameManager::EventOnSmooting.Subscribe([this] { ++advances; });
    GameManager::EventOnPainting.Subscribe([this] { ++advances; });
    Step();
    // Turning is the stage the continue tests start from, and one advance leads to smoothing.
    gm->SetState(GameState::TURNING);
  }
};

TEST_F(LevelScreensTest, ContinuePressedTwiceInOneFrameAdvancesOnce) {
  // No frame passes between the two presses, so both arrive before the first has been carried out.
  next->onClick.Fire();
  next->onClick.Fire();
  Step(3);
  EXPECT_EQ(advances, 1);
  EXPECT_EQ(gm->State(), GameState::SMOOTHING);
  EXPECT_FALSE(next->interactable) << "locked against a second press for continueDelay";
  next->onClick.Fire();  // a press on the locked button does nothing either
  Step(3);
  EXPECT_EQ(advances, 1);
  // Five seconds of frames, matching continueDelay, after which the button is free again.
  Step(60 * 5);
  EXPECT_TRUE(next->interactable);
}

TEST_F(LevelScreensTest, PressDuringAFadeIsIgnored) {
  MenusManager::Instance()->LaunchBlackFade(false);
  next->onClick.Fire();
  Step(3);
  EXPECT_EQ(advances, 0);
  // The fade runs out here. The total of 1 below also shows that the press made during it was
  // dropped and not saved for later.
  Step(30);
  next->onClick.Fire();
  Step(3);
  EXPECT_EQ(advances, 1);
}

TEST_F(LevelScreensTest, EndScreenCountsUpTheEarningsAndFillsTheBar) {
  // Accuracy and reward go in before Show, which works from them: 0.87 of 100 gives the final $87.
  ShapeAnalys::Accuracy = 0.87f;
  LevelManager::Instance()->SetReward(100);
  int wins = 0;
  FinalMenu::OnWin.Subscribe([&] { ++wins; });
  final->Show(true);
  EXPECT_EQ(acc->text, "ACCURACY: 87%");
  Step(60);  // half way
  EXPECT_NEAR(bar->transform().localScale().x, 0.87f * 0.5f, 0.02f);
  // The sign is part of the counted text, so the pair is centred as one.
  ASSERT_EQ(money->text.substr(0, 1), "$");
  const int half = std::stoi(money->text.substr(1));
  // Half of 87 is 43.5, and the bounds leave room for rounding and for a frame more or less.
  EXPECT_GT(half, 35);
  EXPECT_LT(half, 52);
  EXPECT_EQ(wins, 0);
  // One frame beyond the 120 that countMoneyTime of 2 seconds takes, so the count has surely ended
  // and the win is announced.
  Step(61);
  EXPECT_EQ(money->text, "$87");
  EXPECT_NEAR(bar->transform().localScale().x, 0.87f, 1e-5f);
  EXPECT_EQ(wins, 1);
  final->Show(true);  // the forced final and the animation's end may both ask: once per level
  Step(10);
  EXPECT_EQ(money->text, "$87");
}

TEST_F(LevelScreensTest, FailedLevelShowsZeroAnEmptyBarAndRestart) {
  ShapeAnalys::Accuracy = 0.4f;
  LevelManager::Instance()->SetReward(100);
  final->Show(false);
  // Read without a step: a lost level has nothing to count up, so the zero and the empty bar stand
  // at once. The accuracy text still gives the real 40%.
  EXPECT_EQ(money->text, "$0");
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0);
  EXPECT_TRUE(restart->activeSelf());
  EXPECT_EQ(acc->text, "ACCURACY: 40%");
}

}  // namespace

namespace {

// A lost level's end screen offers the rewarded skip; once it is earned the level counts
// as passed and the end screen's continue leads on (it used to leave the player stuck).
TEST_F(LevelScreensTest, ASkipEarnedOnALostLevelsEndScreenOffersTheContinue) {
  auto* cont = engine::SceneManager::Active()->CreateObject("FinalContinueButton");
  // Handed to the controller before the level ends, because the loss must hide this button and the
  // earned skip must bring it back.
  ctrl->m_ContinueButton = cont;
  const int level = gm->Level();
  gm->SetState(GameState::FINAL);
  LevelManager::EventOnLevelCompleted.Fire(false);
  EXPECT_FALSE(cont->activeSelf());
  RVNextLevelButton::OnNextLevelComplete.Fire();
  EXPECT_TRUE(cont->activeSelf());
  EXPECT_EQ(gm->Level(), level + 1);
}

}  // namespace

namespace {

// The start overlay closes at a touch on the workshop only: a tap that a pop-up's button
// takes (claiming the offline earnings) leaves the title and its hint up.
class StartMenuTest : public TestWorld {
 protected:
  engine::GameObject* title = nullptr;
  engine::GameObject* hint = nullptr;
  int closed = 0;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      s.CreateObject("DragArea")->AddComponent<DragArea>();
      s.CreateObject("DragReader")->AddComponent<DragReader>();
      auto* canvas = engine::ui::UIFactory::CreateCanvas(s, "Menu", 20);
      title = s.CreateObject("Title", &canvas->transform());
      hint = s.CreateObject("Hint", &canvas->transform());
      // A pop-up's button over the lower-left quarter of the 1080x1920 layout.
      auto* claim = engine::ui::UIFactory::CreateButton(s, "Claim", &canvas->transform(), "CLAIM", {540, 960},
                                                        engine::Color::White());
      engine::ui::UIFactory::RectOf(*claim).Place({0, 0}, {270, 480}, {540, 960});
      claim->onClick.Subscribe([claim] { claim->gameObject().SetActive(false); });
      s.CreateObject("StartMenu")->AddComponent<StartMenu>()->disableOnStart = {title, hint};
    });
    StartMenu::EventOnClosed.Subscribe([this] { ++closed; });
    Step();
  }
  // A press and release at a point of the 540x960 screen (y up).
  static void Tap(engine::Vector2 px) {
    engine::Input::SetPointer(px, true);
    Step();
    engine::Input::SetPointer(px, false);
    Step();
  }
};

TEST_F(StartMenuTest, ATapThatAPopUpTakesLeavesTheTitleUpAndTheNextTouchOnTheWorkshopClosesIt) {
  Tap({135, 240});  // on the pop-up's button: it closes, the overlay stays
  EXPECT_TRUE(title->activeSelf());
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(closed, 0);
  Tap({135, 240});  // the button is gone: now the touch is on the workshop
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(closed, 1);
  Tap({400, 800});  // once closed, later touches do nothing
  EXPECT_EQ(closed, 1);
}

}  // namespace
