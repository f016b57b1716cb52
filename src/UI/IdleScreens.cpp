/*
 * Connects the idle upgrade events to the upgrade panel and the offline-earnings pop-up, and turns
 * taps into events going back out. A tab press passes through OnTabClick to the view, which stores
 * the type and fires OnTypeChanged; incoming records reach ShowRecord at once or midway through a
 * pulse. The buy button raises OnDataUpgrade directly or after a watched video, and a claim's
 * OnEarnings also opens the upgrade panel. Video callbacks look the view up again through Instance
 * instead of capturing a pointer.
 */
#include "UI/IdleScreens.h"

#include <algorithm>
#include <cstdio>

#include "Analytics/AnalyticsManager.h"
#include "Economy/IncrementalManager.h"
#include "Game/GameManager.h"
#include "TandryPackages/Tech/Extensions.h"
#include "UI/MenusManager.h"
#include "UI/Window.h"
#include "engine/animation/Easing.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

void IncrementalTabButton::Awake() {
  if (m_Button) Track(m_Button->onClick.Subscribe([this] { OnPressed(); }));
}

// Fires no event, so the view can set the tabs from data without announcing a tab change.
void IncrementalTabButton::SetSelected(bool s) {
  m_IsSelected = s;
  if (m_Button) m_Button->interactable = !s;
  if (m_ButtonImage) m_ButtonImage->color = s ? m_ActiveColor : m_DisabledColor;
}

void IncrementalTabButton::OnPressed() {
  if (m_IsSelected) return;
  // The tab selects itself before firing, because OnTabChanged only deselects the others.
  SetSelected(true);
  OnTabClick.Fire(type);
}

void IncrementalButton::Awake() {
  if (m_IncrementalButton) Track(m_IncrementalButton->onClick.Subscribe([this] { OnPressed(); }));
}

// With isRV set, the button is usable only while a video is available, and the icon replaces the
// price; if no video is ready, the price shows but the button stays disabled. Without isRV, canPay
// alone decides.
void IncrementalButton::Refresh(float price, bool isRV, bool canPay) {
  const bool video = engine::Sdk::IsRewardedVideoAvailable();
  if (m_PriceText) {
    m_PriceText->text = "$" + Extensions::ToShortString(price);
    m_PriceText->gameObject().SetActive(!(isRV && video));
  }
  IsRVState = isRV && video;
  if (m_RVIcon) m_RVIcon->SetActive(IsRVState);
  interactable = isRV ? video : canPay;
  if (m_ButtonImage) m_ButtonImage->color = interactable ? m_ActivatedColor : m_DisabledColor;
}

void IncrementalButton::OnPressed() {
  if (!m_Guard.Accept()) return;
  IncrementalView* view = IncrementalView::Instance();
  if (!view) return;
  if (!interactable) return;  // the unavailable look is its colour
  AnalyticsManager& a = AnalyticsManager::Get();
  // Availability is asked again because it may have changed since Refresh; if the video has gone,
  // the request goes out with isRV false.
  if (!engine::Sdk::IsRewardedVideoAvailable() || !IsRVState) {
    view->IncreaseSelectedStatLevel(false);
    return;
  }
  a.AddNewEvent("RVType", "RVIncrementalIncrease");
  a.SendEvent("RVStart");
  engine::Sdk::ShowRewardedVideo(LifeToken(), [](bool watched) {
    AnalyticsManager::Get().SendEvent(watched ? "RVWatched" : "RVCancelled");
    if (watched)
      if (IncrementalView* v = IncrementalView::Instance()) v->IncreaseSelectedStatLevel(true);
  });
}

void IncrementalView::OnSingletonAwake() {
  Track(IncrementalManager::OnDataChange.Subscribe(
      [this](const IncrementalBaseData& d, bool upgraded) { Refresh(d, upgraded); }));
  Track(IncrementalManager::OnNoOfflineEarnings.Subscribe([this] {
    if (m_Window) m_Window->Show();
  }));
  Track(OfflineEarningsView::OnEarnings.Subscribe([this](bool) {
    if (m_Window) m_Window->Show();
  }));
  Track(GameManager::EventOnStartGame.Subscribe([this] {
    if (m_Window) m_Window->HideInstant();
  }));
  Track(GameManager::EventOnClientOrder.Subscribe([this] {
    if (m_Window) m_Window->HideInstant();
  }));
  Track(IncrementalTabButton::OnTabClick.Subscribe([this](EIncrementalType t) { OnTabChanged(t); }));
  // Starts with the MONEY tab selected, in step with the initial value of m_SelectedType.
  for (IncrementalTabButton* tab : m_IncrementalTabButtons)
    if (tab) tab->SetSelected(tab->type == EIncrementalType::MONEY);
  if (m_UpgradeShine) m_UpgradeShine->SetActive(false);
}

void IncrementalView::OnDestroy() {
  // The events are static, so a duplicate being destroyed must not cut off the surviving
  // instance's subscribers.
  if (!IsDuplicate()) ClearEvents();
}

void IncrementalView::OnTabChanged(EIncrementalType type) {
  for (IncrementalTabButton* tab : m_IncrementalTabButtons)
    if (tab && tab->type != type) tab->SetSelected(false);
  m_SelectedType = type;
  OnTypeChanged.Fire(type);
}

// A record of another type also moves the selection, but without firing OnTypeChanged.
void IncrementalView::ShowRecord(const IncrementalBaseData& d) {
  // The tab of the upgrade shown is the selected one.
  if (d.type != m_SelectedType) {
    m_SelectedType = d.type;
    for (IncrementalTabButton* tab : m_IncrementalTabButtons)
      if (tab) tab->SetSelected(tab->type == d.type);
  }
  if (m_TypeText) m_TypeText->text = d.id;
  if (m_FactorText) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.2f", static_cast<double>(d.factor));
    m_FactorText->text = buf;
  }
  if (m_IncrementalButton) m_IncrementalButton->Refresh(d.price, d.rvState, d.canPay);
}

void IncrementalView::Refresh(const IncrementalBaseData& d, bool upgraded) {
  if (!upgraded || !m_FactorPanel) {
    ShowRecord(d);
    return;
  }
  // Pulse: the new values appear at the top of it.
  m_Pending = d;
  // An upgrade arriving during a pulse replaces the pending record and starts the pulse again from
  // zero.
  m_PulseTime = 0;
  m_Pulsing = true;
  m_PendingShown = false;
  if (m_UpgradeShine) {
    m_UpgradeShine->SetActive(true);
    // The 0.7 s just outlasts the pulse, which takes 0.4 s up and 0.25 s down.
    Invoke(0.7f, [this] {
      if (m_UpgradeShine) m_UpgradeShine->SetActive(false);
    });
  }
}

void IncrementalView::Update() {
  // The panel belongs to the start screen: whatever asked for it, it is gone elsewhere.
  if (m_Window && m_Window->IsVisible())
    if (MenusManager* menus = MenusManager::Instance(); menus && menus->CurrentState() != MenuState::StartMenu)
      m_Window->HideInstant();
  if (!m_Pulsing || !m_FactorPanel) return;
  constexpr float kUp = 0.4f, kDown = 0.25f;
  m_PulseTime += engine::Time::deltaTime();
  float scale = 1;
  if (m_PulseTime < kUp) {
    // Halfway through the rise OutQuad gives 0.75, so the scale is 1.15.
    scale = 1 + 0.2f * engine::Evaluate(engine::EaseType::OutQuad, m_PulseTime / kUp);
  } else {
    // The flag makes the swap happen once per pulse, even when a long frame jumps over the peak.
    if (!m_PendingShown) {
      m_PendingShown = true;
      ShowRecord(m_Pending);
    }
    const float t = std::min(1.0f, (m_PulseTime - kUp) / kDown);
    scale = 1.2f - 0.2f * engine::Evaluate(engine::EaseType::OutQuad, t);
    if (t >= 1) m_Pulsing = false;
  }
  m_FactorPanel->setLocalScale({scale, scale, scale});
}

void OfflineEarningsView::OnSingletonAwake() {
  Track(IncrementalManager::OnOfflineEarnings.Subscribe([this](double amount) { Announce(amount); }));
}

void OfflineEarningsView::OnDestroy() {
  if (!IsDuplicate()) OnEarnings.Clear();
}

bool OfflineEarningsView::IsOpen() const { return m_Window && m_Window->IsVisible(); }

void OfflineEarningsView::Announce(double amount) {
  // Opens claiming for this announcement; both claim methods refuse while the flag is set.
  m_Claimed = false;
  if (m_Window) m_Window->Show();
  engine::Sdk::ShowCrossPromo(false);
  if (m_OfflineEarningTxt) m_OfflineEarningTxt->text = "$" + Extensions::ToShortString(amount);
  const bool video = engine::Sdk::IsRewardedVideoAvailable();
  if (m_RVButton) m_RVButton->SetActive(video);
  if (m_ClaimWindow) {
    if (!video) {
      m_ClaimWindow->ShowInstant();
    } else {
      m_ClaimWindow->HideInstant();
      Invoke(m_Delay, [this] {
        // The multiplied claim may have been taken during the delay, and then this window must
        // stay hidden.
        if (m_ClaimWindow && !m_Claimed) m_ClaimWindow->Show();
      });
    }
  }
}

void OfflineEarningsView::OnEarningsClick(bool isRV) {
  // One claim per announcement: a second tap (or the other button) pays nothing more.
  if (m_Claimed || !m_Guard.Accept()) return;
  // Set before firing, so a listener that calls back in finds the claim already taken.
  m_Claimed = true;
  OnEarnings.Fire(isRV);
  engine::Sdk::ShowCrossPromo(true);
  if (m_Window) m_Window->HideInstant();
  if (m_ClaimWindow) m_ClaimWindow->HideInstant();
}

void OfflineEarningsView::OnRVClaim() {
  // The flag is only checked here, so a cancelled video leaves the earnings claimable. If the
  // plain claim is made before the video ends, OnEarningsClick refuses the second one.
  if (m_Claimed) return;
  AnalyticsManager& a = AnalyticsManager::Get();
  a.AddNewEvent("RVType", "RVClaimOffline");
  a.SendEvent("RVStart");
  engine::Sdk::ShowRewardedVideo(LifeToken(), [](bool watched) {
    AnalyticsManager::Get().SendEvent(watched ? "RVWatched" : "RVCancelled");
    if (watched)
      if (OfflineEarningsView* v = OfflineEarningsView::Instance()) v->OnEarningsClick(true);
  });
}
