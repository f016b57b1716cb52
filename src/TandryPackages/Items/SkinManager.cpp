/*
 * Lists the enabled skins and forwards their events once the item catalogue is ready. Start
 * initializes at once or waits for the catalogue's success event, while the filtered and id
 * look-ups call Ready, which can do it earlier. The list holds plain pointers to the catalogue's
 * items.
 */
#include "TandryPackages/Items/SkinManager.h"

#include "TandryPackages/Items/ItemManager.h"
#include "TandryPackages/Items/Skin.h"

namespace TandryPackages::Tech::Items {

void SkinManager::Start() {
  itemManager = ItemManager::Instance();
  if (!itemManager) return;
  if (itemManager->IsInitialized())
    Initialize();
  else
    m_WaitForCatalogue = itemManager->onInitializeSuccess.Subscribe([this] { Initialize(); });
}

void SkinManager::OnDestroy() {
  // The subscribed lambdas capture this, so they are dropped before the manager goes away.
  m_Relays.clear();
  m_WaitForCatalogue.Reset();
}

void SkinManager::Initialize() {
  // Start, the catalogue event and Ready can all get here; a second run would relay each event
  // twice.
  if (isInitialized) return;
  if (!itemManager) itemManager = ItemManager::Instance();
  if (!itemManager) return;
  skins.clear();
  for (Item* item : itemManager->GetItems())
    if (auto* skin = dynamic_cast<Skin*>(item); skin && skin->enabled) skins.push_back(skin);
  for (Skin* skin : skins) {
    m_Relays.emplace_back(
        skin->onSkinPurchasedSuccessfully.Subscribe([this](Skin& s) { OnSkinPurchasedSuccessfully.Fire(s); }));
    m_Relays.emplace_back(skin->onSkinSelected.Subscribe([this](Skin& s) { OnSkinSelected.Fire(s); }));
    // The relays are subscribed first, so a skin granted here is announced through the manager
    // too; one already owned is skipped and raises nothing.
    if (skin->unlockAtStart && !skin->IsCollected()) skin->SetIsCollected(true);
  }
  m_WaitForCatalogue.Reset();
  isInitialized = true;
}

bool SkinManager::Ready() {
  if (!itemManager) itemManager = ItemManager::Instance();
  if (!itemManager || !itemManager->IsInitialized()) return false;
  Initialize();
  return true;
}

std::vector<Skin*> SkinManager::GetSkins(const std::function<bool(const Skin&)>& predicate) {
  std::vector<Skin*> out;
  if (!Ready()) return out;
  for (Skin* s : skins)
    if (predicate(*s)) out.push_back(s);
  return out;
}

Skin* SkinManager::GetSkin(int32_t id) {
  if (!Ready()) return nullptr;
  for (Skin* s : skins)
    if (s->id == id) return s;
  return nullptr;
}

Skin* SkinManager::GetSkin(const std::function<bool(const Skin&)>& predicate) {
  if (!Ready()) return nullptr;
  for (Skin* s : skins)
    if (predicate(*s)) return s;
  return nullptr;
}

void SkinManager::CollectSkin(Skin* skin) {
  if (skin) skin->SetIsCollected(true);
}

void SkinManager::CollectAllSkins() {
  for (Skin* s : skins) CollectSkin(s);
}

void SkinManager::LoseSkin(Skin* skin) {
  if (!skin || !skin->IsCollected()) return;
  // The worn flag is kept for now, so the test below still sees it and a worn skin is saved a
  // second time with both flags off.
  skin->ClearFlagsQuietly(false, skin->IsUsed());
  skin->Save();
  if (skin->IsUsed()) {
    skin->ClearFlagsQuietly(false, false);
    skin->Save();
  }
}

void SkinManager::LoseAllSkins(bool _areYouSure) {
  if (!_areYouSure) return;
  for (Skin* s : skins) LoseSkin(s);
}

}  // namespace TandryPackages::Tech::Items
