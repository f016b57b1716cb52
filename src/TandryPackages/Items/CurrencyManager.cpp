/*
 * Gives a scene one place to change its currencies and hear their events. Start waits for the
 * items if need be; Initialize then relays each currency's four events and may hand out starting
 * amounts; OnDestroy saves what is owed and cuts the relays. Add, remove and set calls by id or
 * for the main currency find a pointer first, then use the pointer forms, which act only on
 * currencies in the list.
 */
#include "TandryPackages/Items/CurrencyManager.h"

#include <algorithm>

#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/ItemManager.h"
#include "TandryPackages/Items/ServerRecords.h"
#include "TandryPackages/Tech/Times/TimeManager.h"

namespace TandryPackages::Tech::Items {

void CurrencyManager::Start() {
  itemManager = ItemManager::Instance();
  if (!itemManager || itemManager->IsInitialized())
    Initialize();
  else
    m_WaitForCatalogue = itemManager->onInitializeSuccess.Subscribe([this] { Initialize(); });
}

void CurrencyManager::OnDestroy() {
  // Amounts added without a save (the cutting income) are written before the scene goes.
  for (Currency* c : currencies)
    if (c) c->SaveIfUnsaved();
  // The relays capture this, and the catalogue's currencies outlive the scene, so a relay left in
  // place would call into a destroyed manager.
  m_Relays.clear();
  m_WaitForCatalogue.Reset();
}

void CurrencyManager::Initialize() {
  // A second run would subscribe again and relay each event twice.
  if (m_Initialized) return;
  m_Initialized = true;
  m_WaitForCatalogue.Reset();
  // Starting amounts belong to the first scene of a new installation only: a session count
  // that could not be read must not hand the player a fresh wallet.
  const Times::TimeManager* tm = Times::TimeManager::Instance();
  // Without a TimeManager no starting amounts are given.
  const bool firstScene = tm && tm->SessionCount() == 1 && tm->IsFreshInstallation();
  for (Currency* c : currencies) {
    if (!c) continue;
    m_Relays.emplace_back(c->OnCurrencyAdded.Subscribe([this](Currency& x) { OnCurrencyAdded.Fire(x); }));
    m_Relays.emplace_back(
        c->OnCurrencyRemovedSuccess.Subscribe([this](Currency& x) { OnCurrencyRemovedSuccess.Fire(x); }));
    m_Relays.emplace_back(
        c->OnCurrencyRemovedFailed.Subscribe([this](Currency& x) { OnCurrencyRemovedFailed.Fire(x); }));
    m_Relays.emplace_back(c->OnCurrencyChanged.Subscribe([this](Currency& x) { OnCurrencyChanged.Fire(x); }));
    // Comes after the relays are in place, so listeners on the manager hear of the starting
    // amount; SetValue also saves it.
    if (firstScene) c->SetValue(c->defaultAmount);
  }
}

// Null for an empty list; callers can pass that on, because Listed turns it into a refusal.
Currency* CurrencyManager::MainCurrency() const { return currencies.empty() ? nullptr : currencies.front(); }

// Compares addresses without touching the object, so a currency outside this scene's list is
// refused.
Currency* CurrencyManager::Listed(Currency* c) const {
  if (!c) return nullptr;
  return std::find(currencies.begin(), currencies.end(), c) != currencies.end() ? c : nullptr;
}

Currency* CurrencyManager::ById(int32_t id) const {
  if (id == c_NO_ID) return nullptr;
  for (Currency* c : currencies)
    if (c && c->id == id) return c;
  return nullptr;
}

bool CurrencyManager::AddToMainCurrency(double value) { return AddToCurrency(value, MainCurrency()); }
bool CurrencyManager::RemoveFromMainCurrency(double value) { return RemoveFromCurrency(value, MainCurrency()); }
void CurrencyManager::SetMainCurrency(double value) { SetCurrency(value, MainCurrency()); }
void CurrencyManager::ResetMainCurrency() { SetMainCurrency(0); }

bool CurrencyManager::AddToCurrency(double value, Currency* currency) {
  Currency* c = Listed(currency);
  return c && c->Add(value, true);
}
bool CurrencyManager::AddToCurrency(double value, int32_t id) { return AddToCurrency(value, ById(id)); }

bool CurrencyManager::RemoveFromCurrency(double value, Currency* currency) {
  Currency* c = Listed(currency);
  // With 5 held, removing 8 returns false, leaves the 5 and fires the failure event; an unlisted
  // currency returns false with no event.
  return c && c->Remove(value, true);
}
bool CurrencyManager::RemoveFromCurrency(double value, int32_t id) { return RemoveFromCurrency(value, ById(id)); }

void CurrencyManager::SetCurrency(double value, Currency* currency) {
  if (Currency* c = Listed(currency)) c->SetValue(value);
}
void CurrencyManager::SetCurrency(double value, int32_t id) { SetCurrency(value, ById(id)); }

// Static, so it cannot consult the list: a currency outside it is reset too.
void CurrencyManager::ResetCurrency(Currency* currency) {
  if (currency) currency->SetValue(0);
}
void CurrencyManager::ResetCurrency(int32_t id) { ResetCurrency(ById(id)); }

void CurrencyManager::ResetAllCurrencies() {
  // Each reset announces and saves separately; null entries are skipped by ResetCurrency.
  for (Currency* c : currencies) ResetCurrency(c);
}

}  // namespace TandryPackages::Tech::Items
