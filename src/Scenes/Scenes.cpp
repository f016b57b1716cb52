#include "Scenes/Scenes.h"

#include "Scenes/GameplayScene.h"
#include "Scenes/SaveWiring.h"
#include "engine/core/SceneManager.h"

namespace Scenes {

void RegisterAll() {
  WireSaveWriteBack();
  engine::SceneManager::Register(kBootstrap, "Bootstrap", BuildBootstrap);
  engine::SceneManager::Register(kGameplay, "Gameplay", [](engine::Scene& s) { BuildGameplay(s, false); });
  engine::SceneManager::Register(kCounterTesting, "GameplayCounter", [](engine::Scene& s) { BuildGameplay(s, true); });
}

}  // namespace Scenes
