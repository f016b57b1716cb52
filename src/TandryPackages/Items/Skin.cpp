/*
 * Keeps one skin's owned and worn flags, which the setters announce through events and save
 * together; loading and the quiet reset bypass both steps.
 */
#include "TandryPackages/Items/Skin.h"

#include <memory>

#include "TandryPackages/Items/SavedRecords.h"

namespace TandryPackages::Tech::Items {

void Skin::SetIsCollected(bool value) {
  isCollected = value;
  // The flag is already set here, so listeners see the new state, but they run before the record
  // is written.
  if (value) onSkinPurchasedSuccessfully.Fire(*this);
  Save();
}

void Skin::SetIsUsed(bool value) {
  if (value == isUsed) return;
  isUsed = value;
  if (value) onSkinSelected.Fire(*this);
  Save();
}

void Skin::Initialize(const ItemServer& record) {
  const auto* skin = dynamic_cast<const SkinServer*>(&record);
  // A record of another kind leaves the skin, its base part included, as it was.
  if (!skin) return;
  Item::Initialize(record);
  enabled = skin->enabled;
  unlockAtStart = skin->unlockAtStart;
  price = skin->price;
}

void Skin::LoadFrom(const SavedItem& saved) {
  if (const auto* s = dynamic_cast<const SavedSkin*>(&saved)) {
    isCollected = s->isCollected;
    isUsed = s->isUsed;
  }
}

void Skin::Collect(int32_t) { SetIsCollected(true); }

void Skin::ClearFlagsQuietly(bool collected, bool used) {
  isCollected = collected;
  isUsed = used;
}

void Skin::Save() {
  auto record = std::make_shared<SavedSkin>();
  record->id = id;
  record->isCollected = isCollected;
  record->isUsed = isUsed;
  SaveRecordNow(SaveKey(), record);
}

}  // namespace TandryPackages::Tech::Items
