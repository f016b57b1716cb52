/*
 * Applies remote records to packs and hands out their contents. Collect runs the OnCollect of the
 * concrete pack and turns its result into one of two events, which the item manager relays. A
 * Reward finds its items through that manager, so their own Collect does the granting.
 */
#include "TandryPackages/Items/Pack.h"

#include "TandryPackages/Items/Item.h"
#include "TandryPackages/Items/ItemManager.h"

namespace TandryPackages::Tech::Items {

void Pack::Initialize(const PackServer& record) {
  id = record.id;
  packName = record.itemName;
  // Empty or unequal lists leave the present contents as they are. Ids {1, 2} with amounts {10, 5}
  // become the pairs (1, 10) and (2, 5).
  if (!record.contentIds.empty() && record.contentIds.size() == record.contentAmounts.size()) {
    contents.clear();
    for (size_t i = 0; i < record.contentIds.size(); ++i)
      contents.push_back({record.contentIds[i], record.contentAmounts[i]});
  }
  image = LoadItemSprite(record.image);
  engine::Color c;
  color = engine::Color::TryParseHtml(record.color, c) ? c : engine::Color::White();
}

void Pack::Collect() {
  if (OnCollect())
    onCollectSuccessful.Fire(*this);
  else
    onCollectFailed.Fire(*this);
}

bool Reward::OnCollect() {
  ItemManager* manager = ItemManager::Instance();
  for (const PackContent& c : contents) {
    if (c.id == c_NO_ID || !manager) continue;
    // An id the manager does not know gives null and is passed over; the remaining contents are
    // still granted.
    if (Item* item = manager->GetItem(c.id)) item->Collect(c.amount);
  }
  return true;
}

}  // namespace TandryPackages::Tech::Items
