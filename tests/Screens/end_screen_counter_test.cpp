// The wallet is paid as the final state begins; the money counter at the top moves with the
// end screen's count-up (and with a watched claim's count) instead of jumping ahead of it.
#include <gtest/gtest.h>

#include <string>

#include "Analytics/RVNextLevelButton.h"
#include "Economy/EconomyFixture.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "TandryPackages/Items/CurrencyDisplays.h"
#include "UI/LevelScreens.h"
#include "engine/ui/UIText.h"

namespace {

using namespace economy_test;

// Loads a small level scene whose wallet, money counter and end screen are the real components,
// then compares three values: what the wallet holds, what the counter shows and what the end
// screen's panel shows. SetUp fixes the earnings at 100 x 0.87 = 87 and notes the balance before
// them, so each expectation is an offset from that balance.
class EndScreenCounter : public EconomyFixture {
 protected:
  FinalMenu* final = nullptr;
  engine::ui::UIText* counter = nullptr;
  engine::ui::UIText* panel = nullptr;
  double before = 0;

  void SetUp() override {
    EconomyFixture::SetUp();
    engine::SceneManager::Register(4, "level", [this](engine::Scene& s) {
      s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
      Scenes::BuildEconomy(s);
      s.CreateObject("GameManager")->AddComponent<GameManager>();
      s.CreateObject("LevelManager")->AddComponent<LevelManager>()->maxReward = 100;
      auto* c = s.CreateObject("MoneyCounter")->AddComponent<TandryPackages::Tech::Items::CurrencyCounter>();
      // The fixture's pointer and the component's field name the same text, so the tests read
      // exactly what the counter writes.
      counter = c->amount = s.CreateObject("MoneyAmount")->AddComponent<engine::ui::UIText>();
      final = s.CreateObject("FinalMenu")->AddComponent<FinalMenu>();
      final->content = s.CreateObject("FinalContent");
      panel = final->finalMoney = s.CreateObject("FinalMoney")->AddComponent<engine::ui::UIText>();
      final->moneyCounter = c;
      final->countMoneyTime = 2;
    });
    engine::SceneManager::LoadNow(4);
    Step(1);
    ShapeAnalys::Accuracy = 0.87f;
    LevelManager::Instance()->SetReward(100);
    before = Wallet().Money();
  }
  void TearDown() override {
    // The accuracy is static and outlives the scene, so it is put back before another test can
    // pick it up.
    ShapeAnalys::Accuracy = 0;
    EconomyFixture::TearDown();
  }
  // What the two texts show, without their "$".
  double Counter() const { return std::stod(counter->text.substr(1)); }
  double Panel() const { return std::stod(panel->text.substr(1)); }
};

TEST_F(EndScreenCounter, TheCounterMovesWithTheCountUpAndTheClaimWhileTheWalletIsPaidAtOnce) {
  GameManager::EventOnFinal.Fire();
  // No frame has been stepped since the event, so the payment must happen inside the event itself.
  EXPECT_DOUBLE_EQ(Wallet().Money() - before, 87);
  Step(30);  // the final pose, before the screen shows: nothing counted yet
  EXPECT_DOUBLE_EQ(Counter(), before);
  final->Show(true);
  Step(60);  // half way
  // One second of a two-second count is about 43 of 87; the wide bounds leave room for the frame
  // on which counting starts.
  EXPECT_GT(Panel(), 30);
  EXPECT_LT(Panel(), 57);
  EXPECT_DOUBLE_EQ(Counter(), before + Panel());
  Step(61);
  EXPECT_EQ(panel->text, "$87");
  EXPECT_DOUBLE_EQ(Counter(), before + 87);

  RVClaimButton::EventOnClaimWatched.Fire(3);  // pays 174 more at once
  EXPECT_DOUBLE_EQ(Wallet().Money() - before, 261);
  Step(2);
  // After two frames the wallet already holds the tripled 261, so a counter that read the wallet
  // directly would fail here.
  EXPECT_LT(Counter(), before + 261);
  EXPECT_DOUBLE_EQ(Counter(), before + Panel());
  Step(40);  // 0.6 s and a little
  EXPECT_EQ(panel->text, "$261");
  EXPECT_DOUBLE_EQ(Counter(), before + 261);
  EXPECT_FALSE(final->CountingClaim());
}

// The cases share one scene and one growing wallet, so each compares the counter with the live
// balance instead of a fixed sum.
TEST_F(EndScreenCounter, ALostLevelOrALeftScreenShowsTheWholeBalanceAtOnce) {
  struct Case {
    const char* name;
    void (*leave)(FinalMenu&);
  };
  const Case cases[] = {
      {"lost level", [](FinalMenu& f) { f.Show(false); }},
      {"restart during the count-up",
       [](FinalMenu& f) {
         f.Show(true);
         GameManager::EventOnRestartLevel.Fire();
       }},
      {"next level during the count-up",
       [](FinalMenu& f) {
         f.Show(true);
         GameManager::EventOnNextLevel.Fire();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The end screen shows once per level; without this reset the second and third cases would
    // find it already used.
    final->ResetForNextShow();
    const double start = Wallet().Money();
    GameManager::EventOnFinal.Fire();
    c.leave(*final);
    // Five frames are far fewer than the 120 of a full count-up, so a matching counter must have
    // jumped to the balance.
    Step(5);
    EXPECT_DOUBLE_EQ(Counter(), Wallet().Money());
    EXPECT_GE(Wallet().Money(), start);
  }
}

}  // namespace
