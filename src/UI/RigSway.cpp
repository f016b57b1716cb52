/*
 * Swings the transform about one axis on a sine wave.
 */
#include "UI/RigSway.h"

#include <cmath>

#include "engine/core/Time.h"

void RigSway::Update() {
  // Written as a negation so that a NaN period is refused along with zero and negative ones.
  if (!(period > 0) || !std::isfinite(degrees)) return;
  m_Time = std::fmod(m_Time + engine::Time::deltaTime(), period);
  const float angle = degrees * std::sin(m_Time / period * 6.2831853f);
  transform().setLocalRotation(engine::Quaternion::AngleAxis(angle, axis));
}
