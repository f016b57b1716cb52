#pragma once
// A full-view white flash over everything: up to full white in an eighth of a second, then
// fading out over the duration asked for. A new flash replaces the running one.
#include "Game/Singleton.h"
#include "engine/animation/Tween.h"

namespace engine::ui {
class UIImage;
}

class WhiteFlash : public Singleton<WhiteFlash> {
 public:
  static constexpr float c_RISE_TIME = 0.125f;

  engine::ui::UIImage* m_SpriteRenderer = nullptr;

  // A duration that is negative or not finite fades out at once.
  void Flash(float duration);
  bool IsFlashing() const { return m_Tween && m_Tween->IsActive(); }

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float a);
  engine::TweenPtr m_Tween;
};
