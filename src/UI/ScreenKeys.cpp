/*
 * Polls Enter and Escape each frame and turns them into button clicks or a menu change. Enter goes
 * through MainButton, which walks a fixed list of object names and returns the first button that
 * Pressable accepts. Escape tries the offline claim by the same test, then falls back to the menu
 * state. Escape is consumed only where it had an effect, so otherwise it stays available to other
 * readers.
 */
#include "UI/ScreenKeys.h"

#include "UI/MenusManager.h"
#include "UI/Window.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {
// Topmost first.
constexpr const char* kMainButtons[] = {"OfflineClaimButton", "FinalContinueButton", "FinalRestartButton",
                                        "ContinueButton",     "AcceptOrderButton",   "CampaignButton",
                                        "PlayButton",         "UpgradeBuyButton"};
}  // namespace

bool ScreenKeys::Pressable(const engine::ui::Button* b) {
  if (!b || b->IsDestroyed() || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
  // Hidden under a faded group (a closed window) is not on screen.
  for (const engine::Transform* t = &b->transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<engine::ui::CanvasGroup>();
        g && (g->alpha <= 0.01f || !g->blocksRaycasts))
      return false;
  return true;
}

engine::ui::Button* ScreenKeys::MainButton(engine::Scene& scene) {
  // List order decides: if OfflineClaimButton and PlayButton are both pressable, the claim wins. A
  // name that is missing or not pressable does not end the search.
  for (const char* name : kMainButtons)
    if (engine::GameObject* obj = scene.FindObject(name))
      if (auto* b = obj->GetComponent<engine::ui::Button>(); Pressable(b)) return b;
  return nullptr;
}

void ScreenKeys::Update() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Enter)) {
    if (engine::ui::Button* b = MainButton(gameObject().scene())) b->onClick.Fire();
  }
  if (!Input::GetKeyDown(Key::Escape)) return;
  // The offline pop-up is the only pop-up over the screens: Escape takes the plain claim,
  // so nothing earned is lost.
  if (engine::GameObject* claim = gameObject().scene().FindObject("OfflineClaimButton"))
    if (auto* b = claim->GetComponent<engine::ui::Button>(); Pressable(b)) {
      b->onClick.Fire();
      // Without this, the same press could also reach whatever closes the window.
      Input::ConsumeKey(Key::Escape);
      return;
    }
  if (MenusManager* menus = MenusManager::Instance()) {
    const MenuState s = menus->CurrentState();
    // From the other states Escape is left unconsumed.
    if (s == MenuState::RightMeta || s == MenuState::Shop || s == MenuState::LeftMeta) {
      menus->ChangeState(MenuState::StartMenu);
      Input::ConsumeKey(Key::Escape);
    }
  }
}
