/*
 * Evaluates animated values at a given phase, with switched-off floats giving 0.
 */
#include "TandryPackages/Tech/AnimationData.h"

namespace TandryPackages::Tech {

float FloatData::Value(float percentage) const {
  if (!toggle) return 0.0f;
  if (methodChoice == 0) return curve.Evaluate(percentage) * multiplier;
  // There and back: 0.25 gives Lerp at 0.5, halfway out, and 0.75 gives 2 * 0.75 - 1 = 0.5,
  // halfway back.
  if (percentage <= 0.5f) return engine::Lerp(startValue, endValue, 2.0f * percentage);
  return engine::Lerp(endValue, startValue, 2.0f * percentage - 1.0f);
}

engine::Vector3 Vector3Data::Value(float percentage) const {
  if (xyzData.toggle) {
    float v = xyzData.Value(percentage);
    return {v, v, v};
  }
  return {xData.Value(percentage), yData.Value(percentage), zData.Value(percentage)};
}

}  // namespace TandryPackages::Tech
