/*
 * Builds the shared tables of items, packs and payments from JSON on first access and answers
 * lookups from them. The public accessors go through EnsureLoaded, which fills one static
 * Definitions: GameData first, then payments, because a currency payment needs its currency to be
 * in the tables already. An entry is checked for unknown fields, read into a record, checked for a
 * duplicate id and initialised before it is stored. The tables share ownership of the objects; the
 * raw pointers from the lookups own nothing.
 */
#include "TandryPackages/Items/Catalogue.h"

#include <set>
#include <string>

#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/Pack.h"
#include "TandryPackages/Items/Payment.h"
#include "TandryPackages/Items/RecordReaders.h"
#include "TandryPackages/Items/Skin.h"
#include "engine/core/Resources.h"
#include "engine/storage/DataReader.h"

namespace TandryPackages::Tech::Items {
namespace {

using engine::DataReader;
using Json = nlohmann::json;

struct Definitions {
  bool loaded = false;
  std::vector<std::shared_ptr<Item>> items;
  std::vector<std::shared_ptr<Pack>> packs;
  std::vector<std::shared_ptr<Payment>> payments;
};

// Built on the first call, so it is ready whenever the first lookup comes.
Definitions& Defs() {
  static Definitions d;
  return d;
}

// The engine's data reader opens the files and walks their lists.
void CheckUnknownFields(DataReader& r, const Json& j, std::initializer_list<const char*> known) {
  // A value that is not an object has no keys to compare, so it passes here without complaint.
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    // Failing the reader lets a misspelt key such as "colour" keep the whole entry out instead of
    // being ignored; the loaders see it later through Ok().
    if (!found) r.Fail(it.key().c_str(), "is not a field of this kind of definition");
  }
}

// Currencies and skins share one id set, so a skin cannot reuse a currency's id even from another
// file. Rewards have their own set: reward 3 and currency 3 can coexist. Of two entries with the
// same id, the one read first stays.
void LoadGameData(Definitions& d) {
  std::set<int32_t> itemIds, packIds;
  auto takeId = [](DataReader& r, std::set<int32_t>& ids, int32_t id) {
    // An entry that has already failed must not reserve its id: if a broken entry carries id 7, a
    // later good one can still take 7.
    if (!r.Ok()) return false;
    if (id == c_NO_ID) {
      r.Fail("id", "is missing or is the reserved \"no id\" value");
      return false;
    }
    if (!ids.insert(id).second) {
      r.Fail("id", "is already used by another definition (" + std::to_string(id) + ")");
      return false;
    }
    return true;
  };
  for (const auto& path : engine::Resources::List("GameData", ".json")) {
    const std::string file = "GameData/" + path.filename().string();
    auto j = engine::DataReader::ReadDataFile(file);
    if (!j) continue;
    engine::DataReader::ForEach("assets/" + file, *j, "currencies", [&](DataReader& r, const Json& e) {
      CheckUnknownFields(r, e, {"id", "itemName", "image", "color", "enabled", "defaultAmount", "maxAmount"});
      auto rec = ReadItemRecord("CurrencyServer", r);
      if (!rec || !takeId(r, itemIds, rec->id)) return;
      auto c = std::make_shared<Currency>();
      c->Initialize(*rec);
      d.items.push_back(std::move(c));
    });
    engine::DataReader::ForEach("assets/" + file, *j, "skins", [&](DataReader& r, const Json& e) {
      CheckUnknownFields(r, e, {"id", "itemName", "image", "color", "enabled", "unlockAtStart", "price"});
      auto rec = ReadItemRecord("SkinServer", r);
      if (!rec || !takeId(r, itemIds, rec->id)) return;
      auto s = std::make_shared<Skin>();
      s->Initialize(*rec);
      d.items.push_back(std::move(s));
    });
    engine::DataReader::ForEach("assets/" + file, *j, "rewards", [&](DataReader& r, const Json& e) {
      CheckUnknownFields(r, e, {"id", "itemName", "image", "color", "contentIds", "contentAmounts"});
      auto rec = ReadPackRecord("RewardServer", r);
      // Ids and amounts pair up by position, so three ids with two amounts are refused. There is
      // no return here: takeId sees the failed reader and turns the entry away.
      if (rec && rec->contentIds.size() != rec->contentAmounts.size())
        r.Fail("contentAmounts", "does not have one amount per id of contentIds");
      if (!rec || !takeId(r, packIds, rec->id)) return;
      auto p = std::make_shared<Reward>();
      p->Initialize(*rec);
      d.packs.push_back(std::move(p));
    });
  }
}

// The type text picks the class to build and, with "Server" added, the record to read:
// "PaymentCurrency" reads "PaymentCurrencyServer". Payment ids are strings in a set of their own,
// so they cannot clash with item or pack ids.
void LoadPayments(Definitions& d) {
  std::set<std::string> ids;
  for (const auto& path : engine::Resources::List("Data", ".json")) {
    const std::string file = "Data/" + path.filename().string();
    auto j = engine::DataReader::ReadDataFile(file);
    if (!j || !j->contains("payments")) continue;
    engine::DataReader::ForEach("assets/" + file, *j, "payments", [&](DataReader& r, const Json& e) {
      const std::string kind = r.Text("type", "", 64);
      std::shared_ptr<Payment> payment;
      if (kind == "PaymentCurrency") {
        CheckUnknownFields(r, e, {"type", "id", "currencyId", "cost", "costMultiplier", "lockedOnNotPurchasable"});
        payment = std::make_shared<PaymentCurrency>();
      } else if (kind == "PaymentChestRoom") {
        CheckUnknownFields(r, e, {"type", "id", "message", "requirement"});
        payment = std::make_shared<PaymentChestRoom>();
      } else if (kind == "PaymentComingSoon") {
        CheckUnknownFields(r, e, {"type", "id", "message"});
        payment = std::make_shared<PaymentComingSoon>();
      } else {
        r.Fail("type", "is not PaymentCurrency, PaymentChestRoom or PaymentComingSoon");
        return;
      }
      auto rec = ReadPaymentRecord(kind + "Server", r);
      if (!rec) return;
      if (!ids.insert(rec->id).second) {
        r.Fail("id", "is already used by another payment (" + rec->id + ")");
        return;
      }
      payment->Initialize(*rec);
      // A payment without its currency could not be charged. Failing the reader here makes the
      // Ok() test below skip the push.
      if (auto* pc = dynamic_cast<PaymentCurrency*>(payment.get()); pc && !pc->currency)
        r.Fail("currencyId", "names no currency of the catalogue; the payment is left out");
      if (r.Ok()) d.payments.push_back(std::move(payment));
    });
  }
}

}  // namespace

// A lookup made while payments load comes back in here, returns at once and sees the items already
// stored. Without the early flag it would start the load again and recurse without end.
void Catalogue::EnsureLoaded() {
  Definitions& d = Defs();
  if (d.loaded) return;
  d.loaded = true;  // before loading: payments look currencies up while loading
  LoadGameData(d);
  LoadPayments(d);
}

// Replacing the whole struct also clears the loaded flag, which makes EnsureLoaded read again.
// Item, pack and payment pointers fetched earlier do not refer to the new objects and must be
// looked up afresh.
void Catalogue::Reload() {
  Defs() = Definitions{};
  EnsureLoaded();
}

// Returns the live vector, not a copy, so a caller must not hold an iterator into it across
// Reload.
const std::vector<std::shared_ptr<Item>>& Catalogue::Items() {
  EnsureLoaded();
  return Defs().items;
}

const std::vector<std::shared_ptr<Pack>>& Catalogue::Packs() {
  EnsureLoaded();
  return Defs().packs;
}

const std::vector<std::shared_ptr<Payment>>& Catalogue::Payments() {
  EnsureLoaded();
  return Defs().payments;
}

// Collects a new vector on each call; the cast drops the skins and the table's order is kept.
std::vector<Currency*> Catalogue::Currencies() {
  std::vector<Currency*> out;
  for (const auto& item : Items())
    if (auto* c = dynamic_cast<Currency*>(item.get())) out.push_back(c);
  return out;
}

// An id that belongs to a skin gives null, because the cast fails before the ids are compared.
Currency* Catalogue::FindCurrency(int32_t id) {
  if (id == c_NO_ID) return nullptr;
  for (const auto& item : Items())
    if (auto* c = dynamic_cast<Currency*>(item.get()); c && c->id == id) return c;
  return nullptr;
}

Payment* Catalogue::FindPayment(const std::string& id) {
  for (const auto& p : Payments())
    if (p->id == id) return p.get();
  return nullptr;
}

}  // namespace TandryPackages::Tech::Items
