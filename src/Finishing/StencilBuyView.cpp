/*
 * Sells one locked stencil design at a time, for money or for a rewarded video. OpenView remembers
 * the button and its callback, and both payment paths end in UnlockItem, which unlocks the button,
 * runs the callback and closes the window. CloseView forgets the pair, so the video path carries
 * its own copies until the video reports back.
 */
#include "Finishing/StencilBuyView.h"

#include "Analytics/AnalyticsManager.h"
#include "Economy/MoneyManager.h"
#include "Finishing/StencilPanelButton.h"
#include "Lathe/DragReader.h"
#include "UI/Window.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace {
// A price of 3000 gives "3000$". The format must contain "{0}": without it find returns npos and
// replace throws.
std::string FormatPrice(int price) {
  std::string s = StencilBuyView::PriceFormat;
  s.replace(s.find("{0}"), 3, std::to_string(price));
  return s;
}
}  // namespace

void StencilBuyView::Awake() {
  Track(DragReader::EventOnPointerDown.Subscribe([this] { CloseView(); }));
}

void StencilBuyView::Start() {
  // Guards against a second Start subscribing the buttons twice, which would handle one tap two
  // times.
  if (!m_Bound) {
    if (buy) Track(buy->onClick.Subscribe([this] { OnBuyClicked(); }));
    if (RVwatch) Track(RVwatch->onClick.Subscribe([this] { OnRVClicked(); }));
    m_Bound = true;
  }
  // A window opened before Start ran already has its item and stays open.
  if (!item) CloseView();
}

AnalyticsManager& StencilBuyView::Analytics() {
  return m_AnalyticsManager ? *m_AnalyticsManager : AnalyticsManager::Get();
}

bool StencilBuyView::IsOpen() const { return content && content->activeSelf() && (!window || window->IsVisible()); }

void StencilBuyView::Update() {
  // Put away once it has faded out.
  if (window && content && content->activeSelf() && !window->IsVisible() && !window->InTransition())
    content->SetActive(false);
}

void StencilBuyView::OpenView(StencilPanelButton* button, std::function<void()> onUnlocked) {
  if (!button) return;
  item = button;
  OnUnlockedCallback = std::move(onUnlocked);
  if (content) content->SetActive(true);
  if (window) window->Show();
  MoneyManager* money = MoneyManager::Instance();
  // Judged only here, at opening; OnBuyClicked asks the wallet again.
  if (buy) buy->interactable = money && money->Money() >= static_cast<double>(button->price);
  if (priceLabel) priceLabel->text = FormatPrice(button->price);
  if (RVwatch) RVwatch->interactable = engine::Sdk::IsRewardedVideoAvailable();
}

void StencilBuyView::CloseView() {
  if (window && window->IsVisible())
    window->Hide();  // fades out, then Update puts it away
  else if (content)
    content->SetActive(false);
  // Cleared at once, even while the window still fades, so a late tap on either button finds no
  // item and does nothing.
  item = nullptr;
  OnUnlockedCallback = nullptr;
}

void StencilBuyView::OnBuyClicked() {
  if (!item) return;
  MoneyManager* money = MoneyManager::Instance();
  // The tests run left to right and stop at the first failure, so Pay is reached only with a price
  // of 0 or more and a wallet that agreed to it.
  if (item->price < 0 || !money || !money->CanPay(static_cast<float>(item->price)) ||
      !money->Pay(static_cast<float>(item->price))) {
    engine::Log::Warning("Not enough money for " + item->Key() + ": it stays locked");
    return;
  }
  UnlockItem();
  Analytics().SendEvent("StencilUnlockedWithMoney");
}

void StencilBuyView::OnRVClicked() {
  if (!item) return;
  Analytics().AddNewEvent("RVType", "RVStencil");
  Analytics().SendEvent("RVStart");
  // The window may close while the video plays; the video still unlocks what it was for.
  StencilPanelButton* target = item;
  std::function<void()> callback = OnUnlockedCallback;
  engine::Sdk::ShowRewardedVideo(LifeToken(), [this, target, callback](bool watched) {
    if (!watched) {
      Analytics().AddNewEvent("RVType", "RVStencil");
      Analytics().SendEvent("RVCancelled");
      CloseView();
      return;
    }
    // UnlockItem reads the members, which CloseView may have emptied meanwhile, so the captured
    // copies go back first.
    item = target;
    OnUnlockedCallback = callback;
    UnlockItem();
    Analytics().AddNewEvent("RVType", "RVStencil");
    Analytics().SendEvent("RVWatched");
  });
}

void StencilBuyView::UnlockItem() {
  StencilPanelButton* unlocked = item;
  // Moved to a local so the function stays alive while it runs, even if it closes or reopens this
  // window.
  std::function<void()> callback = std::move(OnUnlockedCallback);
  unlocked->Unlock();
  if (callback) callback();
  CloseView();
}
