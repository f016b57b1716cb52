/*
 * Drives the alpha of one image with a single tween that covers both the rise to white and the
 * fade. Flash replaces a running tween and starts from the alpha it left, so the picture does not
 * jump.
 */
#include "UI/WhiteFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIImage.h"

void WhiteFlash::OnSingletonAwake() {
  // The image stays in place while transparent, and must not catch touches meant for what lies
  // beneath.
  if (m_SpriteRenderer) m_SpriteRenderer->raycastTarget = false;
  SetAlpha(0);
}

void WhiteFlash::OnDestroy() {
  if (m_Tween) m_Tween->Kill();
}

void WhiteFlash::SetAlpha(float a) {
  if (m_SpriteRenderer) m_SpriteRenderer->color.a = a;
}

void WhiteFlash::Flash(float duration) {
  if (m_Tween) m_Tween->Kill();
  if (!m_SpriteRenderer) return;
  const float fade = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  const float from = m_SpriteRenderer->color.a;
  // One timeline: the rise, then the fade, both owned by this component.
  const float total = c_RISE_TIME + fade;
  // Value and duration are both total and the ease is linear, so t is the elapsed time in seconds.
  // Flash(0.5) runs for 0.625 seconds, and at t = 0.375 the alpha is 0.5.
  m_Tween = engine::Tweens::Float(0, total, total, [this, from, fade](float t) {
    if (t < c_RISE_TIME)
      SetAlpha(from + (1 - from) * (t / c_RISE_TIME));
    else
      SetAlpha(fade > 0 ? 1 - std::min(1.0f, (t - c_RISE_TIME) / fade) : 0.0f);
  });
  m_Tween->SetEase(engine::EaseType::Linear).SetOwner(LifeToken());
}
