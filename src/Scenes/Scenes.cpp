#include "Scenes/Scenes.h"

#include "Scenes/GameplayScene.h"
#include "Scenes/SaveWiring.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "engine/core/SceneManager.h"

namespace Scenes {

void RegisterAll() {
  // Before the record store is first read, so that saved balances and skins load as themselves.
  TandryPackages::Tech::Items::RegisterSavedRecords();
  WireSaveWriteBack();
  engine::SceneManager::Register(kBootstrap, "Bootstrap", BuildBootstrap);
  engine::SceneManager::Register(kGameplay, "Gameplay", [](engine::Scene& s) { BuildGameplay(s, false); });
  engine::SceneManager::Register(kCounterTesting, "GameplayCounter", [](engine::Scene& s) { BuildGameplay(s, true); });
}

}  // namespace Scenes
