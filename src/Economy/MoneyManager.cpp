/*
 * Routes balance queries, payments and credits to the main currency held by CurrencyManager and
 * keeps no balance of its own. Cutting income takes two steps: landed amounts go in through
 * AddUnsaved, and the events subscribed at awake later flush them with SaveIfUnsaved. Start also
 * moves a balance left under the older settings key into that currency.
 */
#include "Economy/MoneyManager.h"

#include "Game/GameEvents.h"
#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/CurrencyManager.h"
#include "UI/InGameView.h"
#include "engine/core/Application.h"
#include "engine/storage/Settings.h"

using TandryPackages::Tech::Items::Currency;
using TandryPackages::Tech::Items::CurrencyManager;

void MoneyManager::OnSingletonAwake() {
  m_CurrencyManager = CurrencyManager::Instance();
  // The cutting income is credited as each floating amount reaches the counter.
  Track(InGameView::OnMoneyAnimation.Subscribe([this](int amount) { AddCuttingIncome(amount); }));
  Track(GameEvents::EventOnSmooting.Subscribe([this] { SaveCuttingIncome(); }));
  Track(GameEvents::EventOnFinalForced.Subscribe([this] { SaveCuttingIncome(); }));
  Track(GameEvents::EventOnRestartLevel.Subscribe([this] { SaveCuttingIncome(); }));
  Track(engine::Application::FocusChanged().Subscribe([this](bool focus) {
    if (!focus) SaveCuttingIncome();
  }));
  Track(engine::Application::Quitting().Subscribe([this] { SaveCuttingIncome(); }));
}

void MoneyManager::Start() {
  // The currency manager may not have existed yet at awake, so it is looked up again here.
  if (!m_CurrencyManager) m_CurrencyManager = CurrencyManager::Instance();
  if (!m_CurrencyManager || !engine::Settings::HasKey(MoneyStr)) return;
  // After the store gave a new installation its starting amounts, so the old money is kept.
  m_CurrencyManager->Initialize();
  // The old key goes only once the currency has accepted the amount: a refused add leaves it for
  // the next start, and deleting it after success prevents a second credit.
  if (m_CurrencyManager->AddToMainCurrency(engine::Settings::GetInt(MoneyStr, 0)))
    engine::Settings::DeleteKey(MoneyStr);
}

Currency* MoneyManager::Main() const {
  // This method is const, so an instance found here is used for the call but not stored in the
  // member.
  CurrencyManager* cm = m_CurrencyManager ? m_CurrencyManager : CurrencyManager::Instance();
  return cm ? cm->MainCurrency() : nullptr;
}

double MoneyManager::Money() const {
  const Currency* c = Main();
  return c ? c->currentAmount : 0.0;
}

bool MoneyManager::CanPay(float price) const {
  const Currency* c = Main();
  // A balance equal to the price is enough; with no currency nothing is affordable.
  return c && c->currentAmount >= static_cast<double>(price);
}

bool MoneyManager::Pay(float price) {
  CurrencyManager* cm = m_CurrencyManager ? m_CurrencyManager : CurrencyManager::Instance();
  return cm && cm->RemoveFromMainCurrency(price);
}

bool MoneyManager::AddCuttingIncome(double amount) {
  Currency* c = Main();
  return c && c->AddUnsaved(amount);
}

void MoneyManager::SaveCuttingIncome() {
  if (Currency* c = Main()) c->SaveIfUnsaved();
}

bool MoneyManager::AddMoney(double amount) {
  CurrencyManager* cm = m_CurrencyManager ? m_CurrencyManager : CurrencyManager::Instance();
  return cm && cm->AddToMainCurrency(amount);
}
