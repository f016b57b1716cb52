/*
 * Builds the scene's lists of items and packs from the catalogue and answers lookups in them.
 * Initialize layers the data in a fixed order: the definition, the matching remote record, then
 * the player's saved state. Pack events are relayed through the manager, so a listener can
 * subscribe in one place. The lookups that take an id or a predicate find nothing until
 * initialization has finished loading.
 */
#include "TandryPackages/Items/ItemManager.h"

#include "TandryPackages/Items/Catalogue.h"
#include "TandryPackages/Items/Item.h"
#include "TandryPackages/Items/Pack.h"
#include "TandryPackages/Items/Payment.h"
#include "TandryPackages/Items/RemoteRecords.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"

namespace TandryPackages::Tech::Items {

void ItemManager::Awake() {
  if (initializeOnAwake) Initialize();
}

// The relays capture this manager, while the packs belong to the catalogue and outlive the scene.
// Dropping the subscriptions here keeps a later pack event from reaching a destroyed manager.
void ItemManager::OnDestroy() { m_PackRelays.clear(); }

void ItemManager::Initialize() {
  // A second call, or one made from a handler while loading is under way, does nothing; otherwise
  // the packs would be relayed twice.
  if (m_IsInitialized || isInitializing) return;
  isInitializing = true;
  // Must come before the first GetClass below, which needs the record types to be known.
  RegisterSavedRecords();

  items.clear();
  // The pointers are borrowed; the catalogue keeps ownership.
  for (const auto& item : Catalogue::Items()) items.push_back(item.get());
  if (items.empty()) {
    engine::Log::Warning("There is no item in your game ! Please verify that everything is setup correctly");
  } else {
    const auto& remote = RemoteRecords::Items();
    for (Item* item : items) {
      // The first record with the same id wins, and later duplicates are not applied.
      for (const auto& record : remote)
        if (record->id == item->id) {
          item->Initialize(*record);
          break;
        }
      // Loaded after the remote record, so the player's state is applied on top of the new
      // settings. An item without a saved record keeps what it has.
      if (auto saved = BinaryPrefs::GetClass<SavedItem>(item->SaveKey())) item->LoadFrom(*saved);
    }
  }

  packs.clear();
  for (const auto& pack : Catalogue::Packs()) packs.push_back(pack.get());
  if (packs.empty()) {
    engine::Log::Warning("There is no pack in your game ! Please verify that everything is setup correctly");
  } else {
    const auto& remote = RemoteRecords::Packs();
    for (Pack* pack : packs) {
      for (const auto& record : remote)
        if (record->id == pack->id) {
          pack->Initialize(*record);
          break;
        }
      if (auto saved = BinaryPrefs::GetClass<SavedPack>(pack->SaveKey())) pack->LoadFrom(*saved);
      m_PackRelays.emplace_back(
          pack->onCollectSuccessful.Subscribe([this](Pack& p) { OnPackCollectSuccessful.Fire(p); }));
      m_PackRelays.emplace_back(pack->onCollectFailed.Subscribe([this](Pack& p) { OnPackCollectFailed.Fire(p); }));
      // Runs last for the pack, so its contents, saved state and relays are all in place if it
      // collects itself here.
      pack->OnInitialized();
    }
  }

  const auto& payments = Catalogue::Payments();
  if (!payments.empty()) {
    const auto& remote = RemoteRecords::Payments();
    // Payments get their remote values only here; the manager keeps no list of them.
    for (const auto& payment : payments)
      for (const auto& record : remote)
        if (record->id == payment->id) {
          payment->Initialize(*record);
          break;
        }
  }

  if (!m_IsInitialized) {
    // Set before the event fires, so that handlers can already use the lookups.
    m_IsInitialized = true;
    onInitializeSuccess.Fire();
  }
  isInitializing = false;
}

std::vector<Item*> ItemManager::GetItems(const std::function<bool(const Item&)>& predicate) const {
  std::vector<Item*> out;
  if (!m_IsInitialized) return out;
  for (Item* i : items)
    if (predicate(*i)) out.push_back(i);
  return out;
}

Item* ItemManager::GetItem(int32_t id) const {
  // c_NO_ID marks an absent id, so it must not match a definition that happens to carry that
  // value.
  if (!m_IsInitialized || id == c_NO_ID) return nullptr;
  for (Item* i : items)
    if (i->id == id) return i;
  return nullptr;
}

Item* ItemManager::GetItem(const std::function<bool(const Item&)>& predicate) const {
  if (!m_IsInitialized) return nullptr;
  for (Item* i : items)
    if (predicate(*i)) return i;
  return nullptr;
}

// Returns a copy of the list, which the caller may change freely; the packs themselves are shared.
std::vector<Pack*> ItemManager::GetPacks() const { return m_IsInitialized ? packs : std::vector<Pack*>{}; }

std::vector<Pack*> ItemManager::GetPacks(const std::function<bool(const Pack&)>& predicate) const {
  std::vector<Pack*> out;
  if (!m_IsInitialized) return out;
  for (Pack* p : packs)
    if (predicate(*p)) out.push_back(p);
  return out;
}

Pack* ItemManager::GetPack(int32_t id) const {
  if (!m_IsInitialized || id == c_NO_ID) return nullptr;
  for (Pack* p : packs)
    if (p->id == id) return p;
  return nullptr;
}

Pack* ItemManager::GetPack(const std::function<bool(const Pack&)>& predicate) const {
  if (!m_IsInitialized) return nullptr;
  for (Pack* p : packs)
    if (predicate(*p)) return p;
  return nullptr;
}

}  // namespace TandryPackages::Tech::Items
