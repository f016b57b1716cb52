#pragma once
// The standard Penner eases on normalised progress: Evaluate(type, 0) is 0 and
// Evaluate(type, 1) is 1 for every type. Tweens and the game's three-argument easing
// table both read these, so each formula exists once.
#include <string_view>

namespace engine {

enum class EaseType {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

constexpr int kEaseTypeCount = static_cast<int>(EaseType::InOutBounce) + 1;

// Back overshoot and elastic period (as a fraction of the duration) of the classic set.
constexpr float kEaseBackOvershoot = 1.70158f;
constexpr float kEaseElasticPeriod = 0.3f;

// t is normalised progress in [0, 1]; outside it the formulas are extrapolated as written
// (circular eases have no value there). An unknown type reads as Linear.
float Evaluate(EaseType type, float t);
// d/dt of Evaluate at t (one-sided at the velocity jumps of the bounce eases).
float EvaluateDerivative(EaseType type, float t);

std::string_view EaseName(EaseType type);

}  // namespace engine
