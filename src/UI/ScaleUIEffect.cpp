#include "UI/ScaleUIEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Easing.h"
#include "engine/core/Time.h"

void ScaleUIEffect::Start() {
  if (m_StartLaunch) LaunchSequence();
}

void ScaleUIEffect::LaunchSequence() {
  // The size it rests at is taken once, so a relaunch mid-pulse does not creep.
  if (!m_HasBase) {
    m_BaseScale = transform().localScale();
    m_HasBase = true;
  }
  ApplyScale(1);
  m_ScaleSequence = {};
  m_Running = true;
}

void ScaleUIEffect::StopSequence() {
  if (m_Running) m_ScaleSequence.stopAtEnd = true;
}

void ScaleUIEffect::OnDisable() {
  // A hidden object comes back at its resting size.
  if (m_Running) ApplyScale(1);
  m_Running = false;
}

void ScaleUIEffect::ApplyScale(float factor) {
  if (m_HasBase) transform().setLocalScale(m_BaseScale * factor);
}

void ScaleUIEffect::Update() {
  if (!m_Running) return;
  const float duration = std::isfinite(m_Duration) ? std::max(m_Duration, 0.0f) : 0.0f;
  const float delay = std::isfinite(m_Delay) ? std::max(m_Delay, 0.0f) : 0.0f;
  const float target = std::isfinite(m_ScaleFactor) ? m_ScaleFactor : 1.0f;
  m_ScaleSequence.time += engine::Time::deltaTime();
  const float t = m_ScaleSequence.time - delay;
  if (t < 0) return;
  if (duration > 0 && t < 2 * duration) {
    // Out and back, the way back the same ease played in reverse.
    const float leg = t < duration ? t / duration : 2 - t / duration;
    ApplyScale(1 + (target - 1) * engine::Evaluate(engine::EaseType::OutQuad, leg));
    return;
  }
  ApplyScale(1);
  if (m_IsLooping && !m_ScaleSequence.stopAtEnd) {
    m_ScaleSequence.time = 0;
    return;
  }
  m_Running = false;
}
