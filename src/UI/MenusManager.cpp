/*
 * Turns game events into menu state changes and fades. Handlers registered at awake lead either to
 * ChangeState, which tells listeners and then fades the menu group when a side screen opens or
 * closes, or to the black fade. A next level or a restart goes to black after a delay, and a main
 * menu reached from a finished level fades back from black. Both kinds of fade keep their tween in
 * a member, so a new fade can stop the old one and IsFading can report either.
 */
#include "UI/MenusManager.h"

#include "ClientOrder/ClientManager.h"
#include "Game/GameManager.h"
#include "UI/VirtualCamerasManager.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"

void MenusManager::OnSingletonAwake() {
  _mainMenuGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  Track(GameManager::EventOnStartGame.Subscribe([this] { ChangeState(MenuState::InGame); }));
  Track(GameManager::EventOnFinal.Subscribe([this] { ChangeState(MenuState::EndGame); }));
  Track(GameManager::EventOnMainMenu.Subscribe([this](bool fromFinishedLevel) {
    if (fromFinishedLevel) LaunchBlackFade(false);
  }));
  Track(GameManager::EventOnClientOrder.Subscribe([this] { ChangeState(MenuState::CLIENTORDER); }));
  Track(GameManager::EventOnNextLevel.Subscribe([this] { ScheduleFadeToBlack(); }));
  Track(GameManager::EventOnRestartLevel.Subscribe([this] { ScheduleFadeToBlack(); }));
  // The workshop opens for business: back to the start screen, unless the player has
  // already gone on to the order or the level.
  Track(ClientManager::EventOnShopOpen.Subscribe([this] {
    const GameManager* gm = GameManager::Instance();
    if (!gm || gm->State() == GameState::START) ChangeState(MenuState::StartMenu);
  }));
}

void MenusManager::Start() { ChangeState(MenuState::StartMenu); }

void MenusManager::OnDestroy() {
  // The events are static: a duplicate that cleared them would cut off the listeners of the
  // surviving instance.
  if (IsDuplicate()) return;
  // The fades belong to this screen: nothing of them may run once it is gone.
  if (_fadeTween) _fadeTween->Kill();
  if (m_BlackFadeTween) m_BlackFadeTween->Kill();
  ClearEvents();
}

void MenusManager::ChangeState(MenuState next) {
  // Listeners run while CurrentState() still returns the old state.
  OnChangeState.Fire(_currentState, next);
  if (_mainMenuGroup) {
    engine::ui::CanvasGroup* group = _mainMenuGroup;
    if (IsSideScreen(next)) {
      if (_fadeTween) _fadeTween->Kill();
      // Starts from the present alpha, so a fade interrupted at 0.4 goes on from 0.4 without a
      // jump.
      _fadeTween = engine::Tweens::Float(group->alpha, 0, c_MENU_FADE, [group](float a) { group->alpha = a; });
      _fadeTween->SetOwner(LifeToken());
      // Input is cut at once on the way out, but comes back only when the fade in completes.
      group->interactable = false;
      group->blocksRaycasts = false;
    } else if (IsSideScreen(_currentState)) {
      if (_fadeTween) _fadeTween->Kill();
      _fadeTween = engine::Tweens::Float(group->alpha, 1, c_MENU_FADE, [group](float a) { group->alpha = a; });
      _fadeTween->SetOwner(LifeToken());
      _fadeTween->OnComplete([group] {
        group->interactable = true;
        group->blocksRaycasts = true;
      });
    }
  }
  _currentState = next;
}

void MenusManager::ShowMainMenuGroup(bool show) {
  if (!_mainMenuGroup) return;
  _mainMenuGroup->alpha = show ? 1.0f : 0.0f;
  _mainMenuGroup->interactable = show;
  _mainMenuGroup->blocksRaycasts = show;
}

void MenusManager::ShowRaycastBlocker(bool block) {
  if (!m_RaycastBlocker) return;
  m_RaycastBlocker->interactable = block;
  m_RaycastBlocker->blocksRaycasts = block;
}

void MenusManager::OnSetLevel(int /*level*/, bool instant, bool /*rewardedVideo*/) {
  if (instant) return;
  engine::Sdk::ShowCrossPromo(false);
  ShowRaycastBlocker(true);
  ShowMainMenuGroup(false);
}

void MenusManager::OnDissolve() {
  engine::Sdk::ShowCrossPromo(true);
  ShowRaycastBlocker(false);
  ShowMainMenuGroup(true);
}

float MenusManager::FadeAlpha() const { return m_BlackFade ? m_BlackFade->color.a : 0.0f; }

bool MenusManager::IsFading() const {
  return (m_BlackFadeTween && m_BlackFadeTween->IsActive()) || (_fadeTween && _fadeTween->IsActive());
}

void MenusManager::LaunchBlackFade(bool in) {
  if (m_BlackFadeTween) m_BlackFadeTween->Kill();
  engine::ui::UIImage* image = m_BlackFade;
  if (!image) {
    // With no image, listeners still get their event, but before this call returns.
    EventOnFade.Fire(in);
    return;
  }
  // A fade from black starts fully black whatever the alpha was; a fade to black continues from
  // the present alpha.
  if (!in) image->color.a = 1;
  m_BlackFadeTween =
      engine::Tweens::Float(image->color.a, in ? 1.0f : 0.0f, c_BLACK_FADE, [image](float a) { image->color.a = a; });
  m_BlackFadeTween->SetEase(engine::EaseType::InQuad);
  m_BlackFadeTween->SetOwner(LifeToken());
  m_BlackFadeTween->OnComplete([in] { EventOnFade.Fire(in); });
}

void MenusManager::ScheduleFadeToBlack() {
  const VirtualCamerasManager* cams = VirtualCamerasManager::Instance();
  // A blend time of 1.5 starts the fade after 2.5; with no camera manager it starts after 1.
  const float blend = cams ? cams->BlendTime() : 0.0f;
  // Owned by this component: a reload that destroys it first cancels the call.
  Invoke(blend + 1.0f, [this] { LaunchBlackFade(true); });
}
