/*
 * Looks up live scene objects by name to decide where a tap can land and which button moves play
 * on. Locate is the gate for the rest: ButtonFor and NoteScreens ask it whether a pop-up's button
 * can be pressed, so during a menu fade both act as if no pop-up were up. Nothing is kept between
 * calls; the list of visited screens belongs to the caller.
 */
#include "ScreenBot.h"

#include <algorithm>

#include "Game/GameState.h"
#include "UI/MenusManager.h"
#include "UI/ScreenKeys.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ScreenBot {

std::optional<engine::Vector2> Locate(const char* buttonName) {
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene) return std::nullopt;
  // A player waits for a fade to end before tapping.
  if (MenusManager* menus = MenusManager::Instance(); menus && menus->IsFading()) return std::nullopt;
  engine::GameObject* obj = scene->FindObject(buttonName);
  auto* b = obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
  if (!ScreenKeys::Pressable(b)) return std::nullopt;
  const engine::Rect r = engine::ui::WorldRectOf(*obj);
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
}

// The claim button wins over the level state. The other names are returned without proof that they
// can be pressed, except the restart button, so pass the result to Locate before tapping. Null
// means there is nothing to press, as in NEXT or for a number outside the enum.
const char* ButtonFor(int gameState) {
  if (Locate("OfflineClaimButton")) return "OfflineClaimButton";
  switch (static_cast<GameState>(gameState)) {
    case GameState::START: return "PlayButton";
    case GameState::CLIENT: return "AcceptOrderButton";
    case GameState::TURNING:
    case GameState::SMOOTHING:
    case GameState::PAINTING:
    case GameState::STENCIL: return "ContinueButton";
    case GameState::FINAL: return Locate("FinalRestartButton") ? "FinalRestartButton" : "FinalContinueButton";
    case GameState::NEXT: return nullptr;
  }
  return nullptr;
}

void NoteScreens(std::vector<std::string>& visited) {
  auto note = [&](std::string name) {
    if (std::find(visited.begin(), visited.end(), name) == visited.end()) visited.push_back(std::move(name));
  };
  if (MenusManager* menus = MenusManager::Instance()) note(ToString(menus->CurrentState()));
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene) return;
  // An active pop-up is noted only once its button passes Locate, so one that is still behind a
  // fade is left for a later call.
  for (const char* pop : {"OfflineEarnings", "IncrementalView"})
    if (engine::GameObject* obj = scene->FindObject(pop); obj && obj->activeInHierarchy())
      if (Locate(std::string(pop) == "OfflineEarnings" ? "OfflineClaimButton" : "UpgradeBuyButton")) note(pop);
}

}  // namespace ScreenBot
