#pragma once
// The catalogue's definitions, read once per process from the assets and kept for its whole
// life (their owned flags and balances with them): currencies, skins and rewards from the
// files of assets/GameData, payments from the files of assets/Data. A definition with a bad
// field is logged with its file and field and left out; the others still load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TandryPackages::Tech::Items {

class Item;
class Currency;
class Pack;
class Payment;

class Catalogue {
 public:
  static const std::vector<std::shared_ptr<Item>>& Items();
  static const std::vector<std::shared_ptr<Pack>>& Packs();
  static const std::vector<std::shared_ptr<Payment>>& Payments();
  // The currencies in the order of their files and lists: the first is the main currency.
  static std::vector<Currency*> Currencies();
  static Currency* FindCurrency(int32_t id);
  static Payment* FindPayment(const std::string& id);

  // Reads the definitions again from the assets, forgetting every run-time value (tests).
  static void Reload();

 private:
  static void EnsureLoaded();
};

}  // namespace TandryPackages::Tech::Items
