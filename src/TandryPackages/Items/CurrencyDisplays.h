#pragma once
// Small display components: a currency's amount (CurrencyCounter), a payment's price and
// button state (PaymentPicker, PaymentButton), and a button that grants an amount (Picker).
#include <functional>
#include <string>

#include "TandryPackages/Tech/SingletonMB.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class UIText;
class UIImage;
class Button;
}  // namespace engine::ui

namespace TandryPackages::Tech::Items {

class Currency;
class CurrencyManager;
class Payment;
class PaymentCurrency;

class CurrencyCounter : public engine::Component {
 public:
  engine::ui::UIImage* icon = nullptr;
  engine::ui::UIText* amount = nullptr;
  Currency* currency = nullptr;     // none: the main currency
  std::function<void()> animation;  // a short one-shot effect when the currency grows

  void Start() override;
  void OnDestroy() override;
  virtual void Init();
  virtual void OnCurrencyAdded(Currency& c);
  virtual void Display(Currency* c);
  // Shows this much less than the balance (never below 0): an amount already in the
  // wallet that a screen is still counting up. 0 shows the balance again.
  void HoldBack(double held);
  double HeldBack() const { return m_HeldBack; }

 private:
  void ShowAmount();
  double m_HeldBack = 0;
  CurrencyManager* currencyManager = nullptr;
  engine::ScopedSubscription m_Changed, m_Added, m_Wait;
};

class PaymentPicker : public engine::Component {
 public:
  engine::ui::UIText* paymentValue = nullptr;
  engine::ui::UIImage* paymentIcon = nullptr;
  engine::ui::Button* buttonPicker = nullptr;
  virtual void Display(Payment* payment);
  virtual void DisplayPayment(Payment* payment);
};

class PaymentButton : public PaymentPicker {
 public:
  PaymentCurrency* payment = nullptr;
  using PaymentPicker::Display;
  void Display();
  // Buys the payment when it is available; true when it was paid.
  bool Purchase();
};

// A scene marker for purchase callbacks; it holds nothing of its own.
class PaymentPurchaseDelegateManager : public SingletonMB<PaymentPurchaseDelegateManager> {};

class Picker : public engine::Component {
 public:
  Currency* currency = nullptr;
  double value = 0;
  void Pick();
};

}  // namespace TandryPackages::Tech::Items
