#pragma once
#include "Game/Singleton.h"

// The screens' fades around a level: after the last state it waits for the view to
// settle, fades to black and reports it (the level flow then reloads the scene); a
// scene loaded after a finished level fades in from black.
class MenusManager : public Singleton<MenusManager> {
 public:
  float settleDelay = 1.0f;
  float fadeDuration = 0.4f;
  // 0: clear, 1: black.
  float FadeAlpha() const { return m_Fade; }

  // true: the screen has faded to black; false: the fade from black has finished.
  static inline engine::Event<bool> EventOnFade;

 protected:
  void OnSingletonAwake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float m_Fade = 0;
  float m_Target = 0;
  bool m_Reported = true;
};
