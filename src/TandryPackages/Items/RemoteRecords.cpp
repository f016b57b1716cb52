/*
 * Sorts the remote configuration's records into items, packs and payments and caches the result.
 * Each accessor calls Refresh first, which parses again only when the configuration's generation
 * has changed. All three lists share one state and are replaced together, so they come from the
 * same generation.
 */
#include "TandryPackages/Items/RemoteRecords.h"

#include "TandryPackages/Items/RecordReaders.h"
#include "engine/core/Log.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/DataReader.h"

namespace TandryPackages::Tech::Items {
namespace {

struct Parsed {
  // Starts at -1 so that the first Refresh finds a difference and parses, as long as real
  // generations do not use that value.
  int generation = -1;
  std::vector<std::unique_ptr<ItemServer>> items;
  std::vector<std::unique_ptr<PackServer>> packs;
  std::vector<std::unique_ptr<PaymentServer>> payments;
};

Parsed& State() {
  static Parsed p;
  return p;
}

}  // namespace

void RemoteRecords::Refresh() {
  Parsed& p = State();
  if (p.generation == engine::RemoteConfig::Generation()) return;
  // Destroys the records of the previous generation, so callers must not keep pointers to them
  // across a reload of the configuration.
  p = Parsed{};
  p.generation = engine::RemoteConfig::Generation();
  for (const auto& rec : engine::RemoteConfig::Records()) {
    const std::string type = rec.value["type"].get<std::string>();
    const bool item = IsItemRecordType(type), pack = IsPackRecordType(type), payment = IsPaymentRecordType(type);
    if (!item && !pack && !payment) continue;  // another service's record
    engine::DataReader r("Remote configuration " + engine::RemoteConfig::Source() + ": record \"" + rec.key + "\"",
                         rec.value);
    if (item) {
      // A null result is dropped here; the other records are still read.
      if (auto x = ReadItemRecord(type, r)) p.items.push_back(std::move(x));
    } else if (pack) {
      if (auto x = ReadPackRecord(type, r)) p.packs.push_back(std::move(x));
    } else if (auto x = ReadPaymentRecord(type, r)) {
      p.payments.push_back(std::move(x));
    }
    if (!r.Ok()) engine::Log::Error("Remote record \"" + rec.key + "\" is ignored");
  }
}

const std::vector<std::unique_ptr<ItemServer>>& RemoteRecords::Items() {
  Refresh();
  // Returns a reference into the shared state, not a copy; its contents change when a later call
  // sees a new generation.
  return State().items;
}
const std::vector<std::unique_ptr<PackServer>>& RemoteRecords::Packs() {
  Refresh();
  return State().packs;
}
const std::vector<std::unique_ptr<PaymentServer>>& RemoteRecords::Payments() {
  Refresh();
  return State().payments;
}

}  // namespace TandryPackages::Tech::Items
