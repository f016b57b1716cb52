#pragma once
// The scene's currency store: the currencies of the catalogue, the first being the main one
// (the money). Relays every currency's events; gives each its starting amount on the first
// scene of a new installation.
#include <cstdint>
#include <vector>

#include "TandryPackages/Tech/SingletonMB.h"
#include "engine/core/Event.h"

namespace TandryPackages::Tech::Items {

class Currency;
class ItemManager;

class CurrencyManager : public SingletonMB<CurrencyManager> {
 public:
  std::vector<Currency*> currencies;  // editor value; entry 0 is the main currency

  engine::Event<Currency&> OnCurrencyAdded;
  engine::Event<Currency&> OnCurrencyRemovedSuccess;
  engine::Event<Currency&> OnCurrencyRemovedFailed;
  engine::Event<Currency&> OnCurrencyChanged;

  void Start() override;
  void OnDestroy() override;
  void Initialize();
  bool IsInitialized() const { return m_Initialized; }

  Currency* MainCurrency() const;

  // Each false when nothing was done (no currency, or the amount refused or not affordable).
  bool AddToMainCurrency(double value);
  bool RemoveFromMainCurrency(double value);
  void SetMainCurrency(double value);
  void ResetMainCurrency();
  bool AddToCurrency(double value, Currency* currency);
  bool AddToCurrency(double value, int32_t id);
  bool RemoveFromCurrency(double value, Currency* currency);
  bool RemoveFromCurrency(double value, int32_t id);
  void SetCurrency(double value, Currency* currency);
  void SetCurrency(double value, int32_t id);
  static void ResetCurrency(Currency* currency);
  void ResetCurrency(int32_t id);
  void ResetAllCurrencies();

 private:
  Currency* Listed(Currency* c) const;
  Currency* ById(int32_t id) const;

  ItemManager* itemManager = nullptr;
  bool m_Initialized = false;
  std::vector<engine::ScopedSubscription> m_Relays;
  engine::ScopedSubscription m_WaitForCatalogue;
};

}  // namespace TandryPackages::Tech::Items
