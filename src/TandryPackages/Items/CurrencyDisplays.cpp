/*
 * Keeps on-screen balances and prices in step with the item data, and turns button presses into
 * purchases or grants. A counter waits until the item manager is initialised, then subscribes to
 * the currency manager's events; each change goes through Display to ShowAmount, which writes the
 * text. Payment widgets subscribe to nothing here, so a price or lock state is as fresh as the
 * last Display call.
 */
#include "TandryPackages/Items/CurrencyDisplays.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/CurrencyManager.h"
#include "TandryPackages/Items/ExtensionMethodsDouble.h"
#include "TandryPackages/Items/ItemManager.h"
#include "TandryPackages/Items/Payment.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace TandryPackages::Tech::Items {

void CurrencyCounter::Start() {
  ItemManager* items = ItemManager::Instance();
  // With no item manager there is nothing to wait for, so setup runs at once.
  if (!items || items->IsInitialized())
    Init();
  else
    m_Wait = items->onInitializeSuccess.Subscribe([this] {
      m_Wait.Reset();
      Init();
    });
}

void CurrencyCounter::OnDestroy() {
  m_Changed.Reset();
  m_Added.Reset();
  m_Wait.Reset();
}

void CurrencyCounter::Init() {
  currencyManager = CurrencyManager::Instance();
  if (!currency && currencyManager) currency = currencyManager->MainCurrency();
  if (currency && currencyManager) {
    m_Changed = currencyManager->OnCurrencyChanged.Subscribe([this](Currency& c) { Display(&c); });
    m_Added = currencyManager->OnCurrencyAdded.Subscribe([this](Currency& c) { OnCurrencyAdded(c); });
  }
  Display(currency);
}

void CurrencyCounter::OnCurrencyAdded(Currency& c) {
  // The manager's event can carry other currencies, so only this counter's own one plays the
  // animation.
  if (&c == currency && animation) animation();
}

void CurrencyCounter::Display(Currency* c) {
  if (!currency) {
    if (amount) amount->text = "???";
    if (icon) {
      icon->texture = nullptr;
      icon->color = engine::Color::White();
    }
    return;
  }
  if (c != currency) return;
  ShowAmount();
  if (icon) {
    if (c->icon) icon->SetSprite(c->icon);
    icon->color = c->color;
  }
}

void CurrencyCounter::HoldBack(double held) {
  // Negative, NaN and infinite amounts count as nothing held back.
  const double h = std::isfinite(held) && held > 0 ? held : 0;
  if (h == m_HeldBack) return;
  m_HeldBack = h;
  ShowAmount();
}

void CurrencyCounter::ShowAmount() {
  if (!amount || !currency) return;
  // Only the text is lowered, not the balance: 120 with 50 held back shows 70, and with 150 held
  // back shows 0.
  std::string shown = m_HeldBack > 0
                          ? ExtensionMethodsDouble::ToShortString(std::max(0.0, currency->currentAmount - m_HeldBack))
                          : currency->GetDisplayedValue();
  shown.insert(shown.begin(), '$');
  amount->text = std::move(shown);
}

void PaymentPicker::Display(Payment* payment) {
  if (payment) gameObject().setName(payment->TypeName());
  DisplayPayment(payment);
}

void PaymentPicker::DisplayPayment(Payment* payment) {
  auto* p = dynamic_cast<PaymentCurrency*>(payment);
  if (!p) return;
  if (paymentValue) paymentValue->text = p->cost == 0 ? "FREE" : ExtensionMethodsDouble::ToShortString(p->Price());
  // Without a currency the icon and the button's lock state stay as they were.
  if (!p->currency) return;
  if (paymentIcon) {
    if (p->currency->icon) paymentIcon->SetSprite(p->currency->icon);
    paymentIcon->color = p->currency->color;
  }
  if (p->lockedOnNotPurchasable && buttonPicker) buttonPicker->interactable = p->IsAvailable();
}

void PaymentButton::Display() { PaymentPicker::Display(payment); }

bool PaymentButton::Purchase() {
  // Short-circuiting means Purchase runs only on an available payment; the redraw follows success
  // and failure alike.
  const bool paid = payment && payment->IsAvailable() && payment->Purchase();
  Display();
  return paid;
}

void Picker::Pick() {
  if (currency) currency->Add(value, true);
}

}  // namespace TandryPackages::Tech::Items
