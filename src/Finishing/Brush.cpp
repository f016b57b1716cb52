/*
 * Animates two parts of a brush model by scaling them from a remembered rest scale, so repeated
 * presses or colour changes do not accumulate.
 */
#include "Finishing/Brush.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"

void BrushSquash::Awake() { m_RestScale = transform().localScale(); }

void BrushSquash::SetBlendShapeWeight(float w) {
  if (!std::isfinite(w)) return;
  m_Weight = std::clamp(w, 0.0f, 100.0f);
  const float k = m_Weight / 100;
  const engine::Vector3 pressed{m_RestScale.x * pressedScale.x, m_RestScale.y * pressedScale.y,
                                m_RestScale.z * pressedScale.z};
  // Weight 50 with a pressed z of 0.7 gives k = 0.5 and a z of 0.85 times rest.
  transform().setLocalScale(m_RestScale + (pressed - m_RestScale) * k);
}

void Brush::PlayChangeColor() {
  if (!_AnimChangeColor) return;
  // The rest scale is read once, before the first bounce; reading it later could catch the part
  // mid-swell.
  if (!m_AnimRestTaken) m_AnimRestScale = _AnimChangeColor->localScale(), m_AnimRestTaken = true;
  if (m_ColorTween) m_ColorTween->Kill();
  _AnimChangeColor->setLocalScale(m_AnimRestScale);
  // Swells a little and settles back.
  engine::Transform* t = _AnimChangeColor;
  const engine::Vector3 rest = m_AnimRestScale;
  // The sine is 0 at both ends and 1 halfway, so the scale peaks at 1.18 times rest.
  m_ColorTween = engine::Tweens::Float(
      0, 1, 0.3f, [t, rest](float e) { t->setLocalScale(rest * (1 + 0.18f * std::sin(e * engine::kPi))); });
  m_ColorTween->SetEase(engine::EaseType::Linear).SetOwner(LifeToken());
}
