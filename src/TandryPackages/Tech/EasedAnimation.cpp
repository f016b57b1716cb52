/*
 * Plays an animation as a routine that steps once per frame through three phases: delay,
 * animation, delay. StartAnimation replaces any running routine; Animate then updates m_Percentage
 * every frame and calls Apply in the middle phase alone. Apply builds position, rotation and scale
 * from the stored origins, not from the current pose, so offsets do not pile up, while the spin
 * adds to the rotation already there.
 */
#include "TandryPackages/Tech/EasedAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace TandryPackages::Tech {

void EasedAnimation::Start() {
  if (launchAtStart) StartAnimation();
}

void EasedAnimation::ResetTransformMemory() {
  engine::Transform& t = transform();
  m_PositionOrigin = t.localPosition();
  m_RotationOrigin = t.localEulerAngles();
  m_ScaleOrigin = t.localScale();
}

void EasedAnimation::StartAnimation() {
  if (!animationData) {
    engine::Log::Error("EasedAnimation on " + gameObject().name() + " has no animation data");
    return;
  }
  // Captured once: a restart halfway would otherwise take the displaced pose as the new base and
  // drift.
  if (!isInitialized) {
    ResetTransformMemory();
    isInitialized = true;
  }
  m_Percentage = 0;
  // Two rolls at once would apply every offset and spin twice.
  StopAllRoutines();
  StartRoutine(Animate(animationData));
}

void EasedAnimation::StopAnimation() {
  m_Percentage = 0;
  StopAllRoutines();
}

void EasedAnimation::Loop(bool loop) {
  // The flag sits in the data object, so other holders of the same data see it too. Animate reads
  // it after the last phase, so switching it off lets the current pass finish.
  if (animationData) animationData->loop = loop;
}

// The shared pointer is taken by value so the data outlives each suspension, even if animationData
// is replaced meanwhile.
engine::Routine EasedAnimation::Animate(std::shared_ptr<const AnimationData> data) {
  for (;;) {
    bool waited = false;
    const float lengths[3] = {data->beforeDelay, data->duration, data->afterDelay};
    for (int phase = 0; phase < 3; ++phase) {
      const float length = lengths[phase];
      if (!(length > 0)) continue;
      float elapsed = 0;
      while (animated && elapsed < length) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // The last step usually overshoots, and the clamp makes the phase end on exactly 1: length
        // 0.5 with steps of 0.2 gives 0.4, 0.8, 1.
        m_Percentage = std::clamp(elapsed / length, 0.0f, 1.0f);
        if (phase == 1) Apply(*data, dt);
        waited = true;
        co_await engine::NextFrame{};
      }
    }
    if (!data->loop) co_return;
    // A loop with nothing to wait on (all phases empty, or not animated) would spin
    // forever inside one frame.
    if (!waited) co_await engine::NextFrame{};
  }
}

void EasedAnimation::Apply(const AnimationData& data, float deltaTime) {
  engine::Transform& t = transform();
  const float p = m_Percentage;
  if (data.position.toggle) t.setLocalPosition(m_PositionOrigin + data.position.Value(p));
  if (data.rotation.toggle) t.setLocalEulerAngles(m_RotationOrigin + data.rotation.Value(p));
  if (data.scale.toggle) t.setLocalScale(engine::Vector3::Scale(m_ScaleOrigin, data.scale.Value(p)));
  if (data.alpha.toggle) {
    const float a = data.alpha.Value(p);
    if (canvasGroup)
      canvasGroup(a);
    else if (image)
      image(a);
  }
  if (data.rotate.toggle) t.Rotate(data.rotate.rotate * (data.rotate.multiplier * deltaTime));
}

}  // namespace TandryPackages::Tech
