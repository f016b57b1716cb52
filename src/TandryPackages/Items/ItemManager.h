#pragma once
// Loads the catalogue for this scene: every definition, then the remote overrides, then the
// player's saved state, and announces once that the catalogue is ready.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TandryPackages/Tech/SingletonMB.h"
#include "engine/core/Event.h"

namespace TandryPackages::Tech::Items {

class Item;
class Pack;

class ItemManager : public SingletonMB<ItemManager> {
 public:
  bool initializeOnAwake = true;
  engine::Event<> onInitializeSuccess;
  engine::Event<Pack&> OnPackCollectSuccessful;
  engine::Event<Pack&> OnPackCollectFailed;

  void Awake() override;
  void OnDestroy() override;
  void Initialize();
  bool IsInitialized() const { return m_IsInitialized; }

  const std::vector<Item*>& GetItems() const { return items; }
  std::vector<Item*> GetItems(const std::function<bool(const Item&)>& predicate) const;
  Item* GetItem(int32_t id) const;
  Item* GetItem(const std::function<bool(const Item&)>& predicate) const;
  std::vector<Pack*> GetPacks() const;
  std::vector<Pack*> GetPacks(const std::function<bool(const Pack&)>& predicate) const;
  Pack* GetPack(int32_t id) const;
  Pack* GetPack(const std::function<bool(const Pack&)>& predicate) const;

 private:
  bool m_IsInitialized = false;
  bool isInitializing = false;
  std::vector<Item*> items;
  std::vector<Pack*> packs;
  std::vector<engine::ScopedSubscription> m_PackRelays;
};

}  // namespace TandryPackages::Tech::Items
