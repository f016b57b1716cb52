/*
 * Exercises the idle upgrade panel and the offline earnings window without the manager that
 * normally feeds them. SetUp builds the views by hand and wires their fields, and the tests then
 * play the manager's part by firing its static events, with Send filling in an upgrade record.
 * Results are read back from the texts, the active flags and the windows, and from the events the
 * views raise in turn. Time is advanced with Step where an animation or a once-per-frame guard
 * matters.
 */
#include <string>

#include "Economy/IncrementalManager.h"
#include "UI/IdleScreens.h"
#include "UI/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "support/TestWorld.h"

namespace {

class IdleScreensTest : public TestWorld {
 protected:
  IncrementalView* view = nullptr;
  IncrementalButton* buy = nullptr;
  engine::ui::UIText* name = nullptr;
  engine::ui::UIText* factor = nullptr;
  engine::ui::UIText* price = nullptr;
  engine::GameObject* icon = nullptr;
  engine::GameObject* panel = nullptr;
  OfflineEarningsView* offline = nullptr;
  Window* offlineWindow = nullptr;
  std::vector<IncrementalTabButton*> tabs;

  void SetUp() override {
    TestWorld::SetUp();
    // These events are static and outlive a test, and some tests subscribe lambdas that hold
    // references to their own locals. They are cleared before Load, since clearing afterwards
    // could also drop what the new components have subscribed.
    IncrementalView::ClearEvents();
    OfflineEarningsView::OnEarnings.Clear();
    IncrementalManager::ClearEvents();
    Load([this](engine::Scene& s) {
      auto* buyObj = s.CreateObject("Buy");
      auto* button = buyObj->AddComponent<engine::ui::Button>();
      price = s.CreateObject("Price", &buyObj->transform())->AddComponent<engine::ui::UIText>();
      icon = s.CreateObject("Icon", &buyObj->transform());
      buy = buyObj->AddComponent<IncrementalButton>();
      buy->m_IncrementalButton = button;
      buy->m_PriceText = price;
      buy->m_RVIcon = icon;
      panel = s.CreateObject("FactorPanel");
      // This order fixes the tab indexes used later: tabs[0] is MONEY and tabs[2] is
      // OFFLINEEARNINGS.
      const EIncrementalType types[] = {EIncrementalType::MONEY, EIncrementalType::TIMER,
                                        EIncrementalType::OFFLINEEARNINGS};
      for (EIncrementalType t : types) {
        auto* tabObj = s.CreateObject("Tab");
        auto* tb = tabObj->AddComponent<IncrementalTabButton>();
        tb->m_Button = tabObj->AddComponent<engine::ui::Button>();
        tb->type = t;
        tabs.push_back(tb);
      }
      auto* viewObj = s.CreateObject("View");
      viewObj->AddComponent<engine::ui::CanvasGroup>();
      auto* window = viewObj->AddComponent<Window>();
      name = s.CreateObject("Name")->AddComponent<engine::ui::UIText>();
      factor = s.CreateObject("Factor")->AddComponent<engine::ui::UIText>();
      view = s.CreateObject("IncrementalView")->AddComponent<IncrementalView>();
      view->m_TypeText = name;
      view->m_FactorText = factor;
      view->m_FactorPanel = &panel->transform();
      view->m_IncrementalButton = buy;
      view->m_IncrementalTabButtons = tabs;
      view->m_Window = window;
      auto* popObj = s.CreateObject("Offline");
      popObj->AddComponent<engine::ui::CanvasGroup>();
      offlineWindow = popObj->AddComponent<Window>();
      offline = s.CreateObject("OfflineView")->AddComponent<OfflineEarningsView>();
      offline->m_Window = offlineWindow;
      offline->m_OfflineEarningTxt = s.CreateObject("Amount")->AddComponent<engine::ui::UIText>();
    });
  }
  // Stands in for the manager's answer. The parameters price and factor hide the text fields of
  // the same names, so in here they are numbers.
  void Send(float price, float factor, bool rv, bool canPay, bool upgraded = false) {
    IncrementalBaseData d;
    d.price = price;
    d.factor = factor;
    d.rvState = rv;
    d.canPay = canPay;
    d.id = "Carving Reward";
    d.type = view->SelectedType();  // the manager answers with the selected tab's upgrade
    IncrementalManager::OnDataChange.Fire(d, upgraded);
  }
};

TEST_F(IdleScreensTest, RecordTextsAndTheBuyButtonState) {
  struct Case {
    float price, factor;
    bool rv, canPay, video;
    const char* priceText;
    const char* factorText;
    bool iconShown, interactable;
  };
  // From 1000 on the price is shortened with a comma, so 1500 reads $1,5k while 999 stays whole,
  // and factors are rounded to two places, 4/3 giving x1.33. In the fourth row a ready video makes
  // up for the missing money. In the fifth canPay does not help, because a video is asked for and
  // none is ready.
  const Case cases[] = {
      {1500, 1, false, true, true, "$1,5k", "x1.00", false, true},
      {999, 4.0f / 3.0f, false, false, true, "$999", "x1.33", false, false},
      {0, 1.25f, false, true, true, "$0", "x1.25", false, true},
      {200, 1, true, false, true, "$200", "x1.00", true, true},
      {200, 1, true, true, false, "$200", "x1.00", false, false},  // video offer but none ready
  };
  for (const Case& c : cases) {
    // Set before Send, because the button works out its state when the data arrives.
    engine::Sdk::SetRewardedVideoAvailable(c.video);
    Send(c.price, c.factor, c.rv, c.canPay);
    EXPECT_EQ(price->text, c.priceText);
    EXPECT_EQ(factor->text, c.factorText);
    EXPECT_EQ(name->text, "Carving Reward");
    EXPECT_EQ(icon->activeSelf(), c.iconShown) << c.priceText;
    // Price and icon take turns: exactly one of them is shown.
    EXPECT_EQ(price->gameObject().activeSelf(), !c.iconShown);
    EXPECT_EQ(buy->interactable, c.interactable) << c.priceText;
  }
}

TEST_F(IdleScreensTest, UpgradePulsesAndChangesTheTextsAtTheTop) {
  Send(100, 1, false, true);
  Send(150, 1.5f, false, true, /*upgraded=*/true);
  // The upgrade has arrived but the old factor must still stand, since the text changes at the top
  // of the pulse.
  EXPECT_EQ(factor->text, "x1.00");
  // 20 frames are about 0.33 s, when the panel has grown but the text is still old. Six more make
  // about 0.43 s, past the change.
  Step(20);
  EXPECT_GT(panel->transform().localScale().x, 1.05f);
  EXPECT_EQ(factor->text, "x1.00");
  Step(6);  // past 0.4 s
  EXPECT_EQ(factor->text, "x1.50");
  Step(30);
  EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-4f);
}

TEST_F(IdleScreensTest, TabsSelectOneAndReportTheType) {
  std::vector<EIncrementalType> changed;
  IncrementalView::OnTypeChanged.Subscribe([&](EIncrementalType t) { changed.push_back(t); });
  // The first tab is selected from the start, with no press needed.
  EXPECT_TRUE(tabs[0]->IsSelected());
  tabs[0]->m_Button->onClick.Fire();  // a selected tab ignores presses
  EXPECT_TRUE(changed.empty());
  tabs[2]->m_Button->onClick.Fire();
  EXPECT_EQ(changed, std::vector<EIncrementalType>{EIncrementalType::OFFLINEEARNINGS});
  EXPECT_FALSE(tabs[0]->IsSelected());
  EXPECT_TRUE(tabs[2]->IsSelected());
  EXPECT_EQ(view->SelectedType(), EIncrementalType::OFFLINEEARNINGS);
  std::vector<bool> upgrades;
  IncrementalView::OnDataUpgrade.Subscribe([&](bool rv, EIncrementalType t) {
    upgrades.push_back(rv);
    EXPECT_EQ(t, EIncrementalType::OFFLINEEARNINGS);
  });
  engine::Sdk::SetRewardedVideoAvailable(true);
  // The button needs a record before it can be bought from. This one is affordable without a
  // video, so the upgrade is reported with false.
  Send(10, 1, false, true);
  buy->m_IncrementalButton->onClick.Fire();
  buy->m_IncrementalButton->onClick.Fire();  // same frame: one upgrade
  EXPECT_EQ(upgrades, std::vector<bool>{false});
}

TEST_F(IdleScreensTest, OfflineClaimPaysOnceAndOpensThePanel) {
  int claims = 0;
  OfflineEarningsView::OnEarnings.Subscribe([&](bool) { ++claims; });
  IncrementalManager::OnOfflineEarnings.Fire(1500);
  EXPECT_TRUE(offlineWindow->IsVisible());
  EXPECT_EQ(offline->m_OfflineEarningTxt->text, "$1,5k");
  offline->OnEarningsClick(false);
  // A new frame begins here, so the later claims cannot be stopped by a guard against double taps
  // alone. The offer itself has to remember that it was paid.
  Step();
  offline->OnEarningsClick(false);
  offline->OnEarningsClick(true);
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(offlineWindow->IsVisible());
  EXPECT_TRUE(view->m_Window->IsVisible()) << "the upgrade panel opens after the claim";
}

}  // namespace
