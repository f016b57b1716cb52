#pragma once
// Which screen the player is on, and the fades around the changes: the main menu group
// fades out while a side screen (the shelf, the shop) is open, a full-screen black fade
// covers a level change, and a raycast blocker freezes the menu during the workshop's
// level-up.
#include "Game/Singleton.h"
#include "UI/MenuState.h"
#include "engine/animation/Tween.h"

namespace engine::ui {
class CanvasGroup;
class UIImage;
}  // namespace engine::ui

class MenusManager : public Singleton<MenusManager> {
 public:
  // Editor values.
  engine::ui::CanvasGroup* m_RaycastBlocker = nullptr;
  engine::ui::UIImage* m_BlackFade = nullptr;

  static constexpr float c_MENU_FADE = 0.3f;
  static constexpr float c_BLACK_FADE = 0.35f;

  // (old state, new state), raised before anything changes.
  static inline engine::Event<MenuState, MenuState> OnChangeState;
  // true: the screen has faded to black; false: the fade from black has finished.
  static inline engine::Event<bool> EventOnFade;

  void ChangeState(MenuState next);
  MenuState CurrentState() const { return _currentState; }
  void ShowMainMenuGroup(bool show);
  void ShowRaycastBlocker(bool block);
  void LaunchBlackFade(bool in);
  // The black image's opacity now (0 clear, 1 black).
  float FadeAlpha() const;
  // A fade of the black image or the menu group is running: presses wait for it.
  bool IsFading() const;

  // The workshop's level-up (not instant) freezes the menu; its dissolve frees it.
  void OnSetLevel(int level, bool instant, bool rewardedVideo);
  void OnDissolve();

  static void ClearEvents() {
    OnChangeState.Clear();
    EventOnFade.Clear();
  }

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool IsSideScreen(MenuState s) { return s == MenuState::RightMeta || s == MenuState::Shop; }
  void ScheduleFadeToBlack();

  engine::ui::CanvasGroup* _mainMenuGroup = nullptr;
  MenuState _currentState = MenuState::StartMenu;
  engine::TweenPtr _fadeTween;
  engine::TweenPtr m_BlackFadeTween;
};
