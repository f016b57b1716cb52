/*
 * Builds two pieces of interface and connects them to the idle-income logic: an upgrade panel
 * placed under the menu it is given, and an offline-earnings pop-up on a canvas of its own. The
 * widgets are created first, then handed to a view component that lives on a separate object.
 * Button presses reach the views, and the views' static events are passed on to
 * IncrementalManager. The manager and the offline view are looked up when an event arrives, so the
 * screens can be built before either exists; with no instance, the event is dropped.
 */
#include "Scenes/IdleScreensBuild.h"

#include "Economy/IncrementalManager.h"
#include "Scenes/ScreenPalette.h"
#include "UI/ButtonAnimation.h"
#include "UI/IdleScreens.h"
#include "UI/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIFactory.h"

namespace Scenes {
using engine::Color;
using engine::Vector2;
using engine::ui::UIFactory;

namespace {
// Opaque: the start screen's title and the queued clients must not show through the text.
const Color kPanel{0.13f, 0.09f, 0.07f, 1.0f};

// Shrinking to fit makes the box a hard limit: longer wording gets smaller instead of spilling
// over its neighbours. The label is returned so that callers can add an outline or alignment, or
// keep it in a view.
engine::ui::UIText* Text(engine::Scene& s, const char* name, engine::Transform* parent, const char* text, float size,
                         Color color, Vector2 anchor, Vector2 pos, Vector2 box) {
  auto* l = UIFactory::CreateLabel(s, name, parent, text, size, color);
  l->shrinkToFit = true;
  UIFactory::RectOf(*l).Place(anchor, pos, box);
  return l;
}

// The CanvasGroup goes on first, so the object already has one when its Window is added.
Window* MakeWindow(engine::GameObject& obj) {
  obj.AddComponent<engine::ui::CanvasGroup>();
  return obj.AddComponent<Window>();
}

void BuildUpgradePanel(engine::Scene& s, engine::Transform* menu) {
  auto* panel = UIFactory::CreatePanel(s, "IncrementalView", menu, kPanel, 44);
  UIFactory::RectOf(*panel).Place({0.5f, 0}, {0, 380}, {960, 420});
  Window* window = MakeWindow(panel->gameObject());
  auto* t = &panel->transform();
  auto* view = s.CreateObject("IncrementalViewManager")->AddComponent<IncrementalView>();
  struct Tab {
    const char* name;
    const char* label;
    EIncrementalType type;
  };
  // This order is both the left-to-right order on screen and the order of the view's tab list.
  const Tab tabs[] = {{"TabMoney", "MONEY", EIncrementalType::MONEY},
                      {"TabTimer", "CARVING", EIncrementalType::TIMER},
                      {"TabOffline", "OFFLINE", EIncrementalType::OFFLINEEARNINGS}};
  // Tabs 290 wide at a step of 305 leave gaps of 15. Their centres fall at -305, 0 and 305, so the
  // row spans 900 of the panel's 960. A fourth tab would need new numbers.
  float x = -305;
  for (const Tab& tab : tabs) {
    auto* b = UIFactory::CreateButton(s, tab.name, t, tab.label, {290, 96}, {0.42f, 0.32f, 0.24f, 1});
    UIFactory::RectOf(*b).Place({0.5f, 1}, {x, -24}, {290, 96});
    x += 305;
    auto* tb = b->gameObject().AddComponent<IncrementalTabButton>();
    tb->m_Button = b;
    tb->m_ButtonImage = b->gameObject().GetComponent<engine::ui::UIImage>();
    tb->type = tab.type;
    view->m_IncrementalTabButtons.push_back(tb);
  }
  // The row pulses to 1.2 times its size on an upgrade: 780 wide, it stays inside the
  // panel's 960 at the top of the pulse.
  auto* factorPanel = UIFactory::CreateRect(s, "FactorPanel", t, {780, 120});
  factorPanel->Place({0.5f, 1}, {0, -140}, {780, 120});
  view->m_FactorPanel = &factorPanel->transform();
  view->m_TypeText = Text(s, "UpgradeName", &factorPanel->transform(), "Money Multiplier", 54, Color::White(),
                          {0, 0.5f}, {20, 0}, {500, 90});
  view->m_TypeText->alignment = engine::TextAlign::Left;
  // The two boxes share the 780 row without overlapping: the name runs from 20 to 520, and the
  // factor starts at 780 - 20 - 240 = 520.
  view->m_FactorText =
      Text(s, "UpgradeFactor", &factorPanel->transform(), "x1.00", 64, kGold, {1, 0.5f}, {-20, 0}, {240, 100});
  view->m_FactorText->alignment = engine::TextAlign::Right;
  auto* buy = UIFactory::CreateButton(s, "UpgradeBuyButton", t, "", {520, 130}, kGreen);
  UIFactory::RectOf(*buy).Place({0.5f, 0}, {0, 30}, {520, 130});
  auto* ib = buy->gameObject().AddComponent<IncrementalButton>();
  ib->m_IncrementalButton = buy;
  ib->m_ButtonImage = buy->gameObject().GetComponent<engine::ui::UIImage>();
  // Fetched before the WATCH AD text is added below, while the button's own label is the one text
  // under it. Fetched later, the search would have two to choose from.
  ib->m_PriceText = buy->gameObject().GetComponentInChildren<engine::ui::UIText>(true);
  ib->m_RVIcon =
      &Text(s, "UpgradeRVIcon", &buy->transform(), "WATCH AD", 52, Color::White(), {0.5f, 0.5f}, {0, 0}, {480, 110})
           ->gameObject();
  view->m_IncrementalButton = ib;
  ButtonAnimation::AddTo(buy->gameObject(), false);
  // Hung from the panel's top edge and raised by 70, the 90-high text stands mostly above the
  // panel, with its last 20 units over it.
  auto* shine = Text(s, "UpgradeShine", t, "UPGRADED!", 60, kGold, {0.5f, 1}, {0, 70}, {600, 90});
  shine->outline = true;
  view->m_UpgradeShine = &shine->gameObject();
  view->m_Window = window;
  // The idle upgrades answer the panel's choices.
  view->Track(IncrementalView::OnDataUpgrade.Subscribe([](bool isRV, EIncrementalType type) {
    if (IncrementalManager* m = IncrementalManager::Instance()) m->OnDataUpgrade(isRV, type);
  }));
  view->Track(IncrementalView::OnTypeChanged.Subscribe([](EIncrementalType type) {
    if (IncrementalManager* m = IncrementalManager::Instance()) m->OnTypeChanged(type);
  }));
}

// Heights in the 820 panel are tight: the amount ends 405 below the top, which is 415 above the
// bottom, and the video button reaches 210 + 150 = 360. That leaves 55 between them, and 40
// between the two buttons.
void BuildOfflinePopup(engine::Scene& s) {
  auto* canvas = UIFactory::CreateCanvas(s, "Popups", 50);
  auto* root = UIFactory::CreateRect(s, "OfflineEarnings", &canvas->transform());
  root->Stretch();
  Window* window = MakeWindow(root->gameObject());
  // The dim layer takes every touch outside the pop-up.
  auto* dim = UIFactory::CreatePanel(s, "OfflineDim", &root->transform(), {0, 0, 0, 0.55f});
  UIFactory::RectOf(*dim).Stretch();
  // Created after the dim layer, so it lies over it and its buttons get their touches first.
  auto* panel = UIFactory::CreatePanel(s, "OfflinePanel", &root->transform(), kPanel, 52);
  UIFactory::RectOf(*panel).Place({0.5f, 0.5f}, {0, 60}, {900, 820});
  auto* t = &panel->transform();
  auto* title = Text(s, "OfflineTitle", t, "WELCOME BACK!", 80, kGold, {0.5f, 1}, {0, -50}, {820, 110});
  title->outline = true;
  Text(s, "OfflineSubtitle", t, "Your workshop earned while you were away", 42, Color::White(), {0.5f, 1}, {0, -170},
       {820, 70});
  auto* view = s.CreateObject("OfflineEarningsManager")->AddComponent<OfflineEarningsView>();
  view->m_OfflineEarningTxt = Text(s, "OfflineAmount", t, "$0", 130, kGold, {0.5f, 1}, {0, -255}, {820, 150});
  view->m_OfflineEarningTxt->outline = true;
  auto* rv = UIFactory::CreateButton(s, "RVOfflineClaimButton", t, "CLAIM x2  (AD)", {620, 150}, kGreen);
  UIFactory::RectOf(*rv).Place({0.5f, 0}, {0, 210}, {620, 150});
  // The plain claim gets a holder with its own Window, so it can be shown or hidden apart from the
  // rest of the pop-up. The button stretches to fill that holder.
  auto* claimHolder = UIFactory::CreateRect(s, "OfflineClaimHolder", t, {420, 120});
  claimHolder->Place({0.5f, 0}, {0, 50}, {420, 120});
  Window* claimWindow = MakeWindow(claimHolder->gameObject());
  auto* claim = UIFactory::CreateButton(s, "OfflineClaimButton", &claimHolder->transform(), "CLAIM", {420, 120},
                                        {0.42f, 0.32f, 0.24f, 1});
  UIFactory::RectOf(*claim).Stretch();
  ButtonAnimation::AddTo(rv->gameObject(), true);
  ButtonAnimation::AddTo(claim->gameObject(), false);
  view->m_Window = window;
  view->m_ClaimWindow = claimWindow;
  view->m_RVButton = &rv->gameObject();
  view->Track(claim->onClick.Subscribe([] {
    if (OfflineEarningsView* v = OfflineEarningsView::Instance()) v->OnEarningsClick(false);
  }));
  // This press goes to OnRVClaim, while the plain claim goes to OnEarningsClick with false.
  // Whichever way OnEarnings is then raised, its isRV flag reaches the manager unchanged.
  view->Track(rv->onClick.Subscribe([] {
    if (OfflineEarningsView* v = OfflineEarningsView::Instance()) v->OnRVClaim();
  }));
  view->Track(OfflineEarningsView::OnEarnings.Subscribe([](bool isRV) {
    if (IncrementalManager* m = IncrementalManager::Instance()) m->OnEarningsRecovered(isRV);
  }));
}

}  // namespace

// Only the upgrade panel hangs under the menu; the pop-up does not depend on the menu being shown.
void BuildIdleScreens(engine::Scene& s, engine::Transform* menu) {
  BuildUpgradePanel(s, menu);
  BuildOfflinePopup(s);
}

}  // namespace Scenes
