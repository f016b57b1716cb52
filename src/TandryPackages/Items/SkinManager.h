#pragma once
// The enabled skins of the catalogue: grants those unlocked from the start and relays their
// bought and selected events to the rest of the game.
#include <cstdint>
#include <functional>
#include <vector>

#include "TandryPackages/Tech/SingletonMB.h"
#include "engine/core/Event.h"

namespace TandryPackages::Tech::Items {

class ItemManager;
class Skin;

class SkinManager : public SingletonMB<SkinManager> {
 public:
  engine::Event<Skin&> OnSkinPurchasedSuccessfully;
  engine::Event<Skin&> OnSkinSelected;

  void Start() override;
  void OnDestroy() override;
  void Initialize();
  bool IsInitialized() const { return isInitialized; }

  const std::vector<Skin*>& GetSkins() const { return skins; }
  std::vector<Skin*> GetSkins(const std::function<bool(const Skin&)>& predicate);
  Skin* GetSkin(int32_t id);
  Skin* GetSkin(const std::function<bool(const Skin&)>& predicate);

  static void CollectSkin(Skin* skin);
  void CollectAllSkins();
  // Takes a skin back from the player (a reset path): no event, saved.
  static void LoseSkin(Skin* skin);
  void LoseAllSkins(bool _areYouSure);

 private:
  bool Ready();

  std::vector<Skin*> skins;
  ItemManager* itemManager = nullptr;
  bool isInitialized = false;
  std::vector<engine::ScopedSubscription> m_Relays;
  engine::ScopedSubscription m_WaitForCatalogue;
};

}  // namespace TandryPackages::Tech::Items
