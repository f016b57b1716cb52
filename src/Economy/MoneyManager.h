#pragma once
// The wallet: the main currency of the currency store, for everything in the game that pays
// or earns money.
#include "Game/Singleton.h"

namespace TandryPackages::Tech::Items {
class CurrencyManager;
class Currency;
}  // namespace TandryPackages::Tech::Items

class MoneyManager : public Singleton<MoneyManager> {
 public:
  static constexpr const char* MoneyStr = "Money";  // the older saved setting, moved into the wallet

  double Money() const;
  bool CanPay(float price) const;
  // Takes the price; false (nothing taken) when the balance is too small or the price is
  // refused. Callers ask CanPay first.
  bool Pay(float price);
  // Adds whole units; false when refused (negative or not finite).
  bool AddMoney(double amount);
  void AddDebugMoney() { AddMoney(1000); }
  // Cutting income as each floating amount lands: shown at once, written to the save when
  // carving ends, when the game loses focus or quits, and when the scene goes (the currency
  // store writes what is owed as it goes), rather than
  // on every landing. A crash mid-carving can lose that level's cutting income, no more.
  bool AddCuttingIncome(double amount);
  // Writes cutting income not yet saved.
  void SaveCuttingIncome();

 protected:
  void OnSingletonAwake() override;
  void Start() override;

 private:
  TandryPackages::Tech::Items::Currency* Main() const;
  TandryPackages::Tech::Items::CurrencyManager* m_CurrencyManager = nullptr;
};
