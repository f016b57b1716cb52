#pragma once
// A look for one of the tools. Owning it and wearing it are saved at every change.
#include "TandryPackages/Items/Item.h"
#include "engine/core/Event.h"

namespace TandryPackages::Tech::Items {

struct SavedSkin;

class Skin : public Item {
 public:
  bool enabled = true;
  bool unlockAtStart = false;
  double price = 0;
  engine::Event<Skin&> onSkinPurchasedSuccessfully;
  engine::Event<Skin&> onSkinSelected;

  bool IsCollected() const { return isCollected; }
  // Raises the purchased event on true (also for a skin already owned), then saves.
  void SetIsCollected(bool value);
  bool IsUsed() const { return isUsed; }
  // Does nothing when unchanged; raises the selected event on true, then saves.
  void SetIsUsed(bool value);

  void Initialize(const ItemServer& record) override;
  void LoadFrom(const SavedItem& saved) override;
  void Collect(int32_t amount) override;

  // The flags set directly, without events (the reset path of the skin manager).
  void ClearFlagsQuietly(bool collected, bool used);
  void Save();

 private:
  bool isCollected = false;
  bool isUsed = false;
};

}  // namespace TandryPackages::Tech::Items
