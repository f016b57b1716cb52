/*
 * Maps each Ease to a pair of plain functions, the curve and its slope. Most pairs are templates
 * over an engine curve, while Linear and Spring are written out here. Both getters go through
 * Lookup, which indexes kTable by the enum's number, so the rows must keep the order of Ease; a
 * misplaced row would hand out the wrong curve with no error.
 */
#include "TandryPackages/Tech/CalculationEasing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Easing.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"

namespace TandryPackages::Tech {
namespace {

using engine::EaseType;

template <EaseType E>
float Plain(float start, float end, float value) {
  // Scales the curve's fraction to the range: from 10 to 30, a fraction of 0.25 gives 20 * 0.25 +
  // 10 = 15.
  return (end - start) * engine::Evaluate(E, value) + start;
}

template <EaseType E>
float PlainDerivative(float start, float end, float value) {
  return (end - start) * engine::EvaluateDerivative(E, value);
}

// Unlike the plain linear ease, this one never leaves the [start, end] range.
float Linear(float start, float end, float value) { return start + (end - start) * std::clamp(value, 0.0f, 1.0f); }

float LinearDerivative(float start, float end, float value) {
  // Follows the clamp in Linear: outside 0 to 1 the result stands still, so the slope is 0.
  return value >= 0.0f && value <= 1.0f ? end - start : 0.0f;
}

// A quick overshoot that rings down onto the end value.
float Spring(float start, float end, float value) {
  // The clamp also keeps 1 - v from going negative, since a negative base raised to 2.2 gives NaN.
  // At v = 1 the sine term vanishes and the last factor is 1, leaving the end value.
  float v = std::clamp(value, 0.0f, 1.0f);
  v = (std::sin(v * engine::kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
      (1.0f + 1.2f * (1.0f - v));
  return start + (end - start) * v;
}

float SpringDerivative(float start, float end, float value) {
  if (value < 0.0f || value > 1.0f) return 0.0f;
  float v = value;
  float rest = 1.0f - v;
  float phase = engine::kPi * v * (0.2f + 2.5f * v * v * v);
  // The phase is pi * (0.2v + 2.5v^4), whose derivative is pi * (0.2 + 10v^3).
  float phaseSlope = engine::kPi * (0.2f + 10.0f * v * v * v);
  float ring = std::sin(phase) * std::pow(rest, 2.2f) + v;
  float ringSlope =
      std::cos(phase) * phaseSlope * std::pow(rest, 2.2f) - 2.2f * std::sin(phase) * std::pow(rest, 1.2f) + 1.0f;
  float gain = 1.0f + 1.2f * rest;
  // Product rule on ring * gain, where gain changes by -1.2 per unit of v. At v = 1 it gives 1 * 1
  // - 1.2 * 1 = -0.2 times the range.
  return (end - start) * (ringSlope * gain - 1.2f * ring);
}

struct Entry {
  CalculationEasing::Function function;
  CalculationEasing::Function derivative;
};

template <EaseType E>
constexpr Entry PlainEntry() {
  return {&Plain<E>, &PlainDerivative<E>};
}

// Indexed by Ease.
constexpr Entry kTable[kEaseCount] = {
    PlainEntry<EaseType::InQuad>(),     PlainEntry<EaseType::OutQuad>(),      PlainEntry<EaseType::InOutQuad>(),
    PlainEntry<EaseType::InCubic>(),    PlainEntry<EaseType::OutCubic>(),     PlainEntry<EaseType::InOutCubic>(),
    PlainEntry<EaseType::InQuart>(),    PlainEntry<EaseType::OutQuart>(),     PlainEntry<EaseType::InOutQuart>(),
    PlainEntry<EaseType::InQuint>(),    PlainEntry<EaseType::OutQuint>(),     PlainEntry<EaseType::InOutQuint>(),
    PlainEntry<EaseType::InSine>(),     PlainEntry<EaseType::OutSine>(),      PlainEntry<EaseType::InOutSine>(),
    PlainEntry<EaseType::InExpo>(),     PlainEntry<EaseType::OutExpo>(),      PlainEntry<EaseType::InOutExpo>(),
    PlainEntry<EaseType::InCirc>(),     PlainEntry<EaseType::OutCirc>(),      PlainEntry<EaseType::InOutCirc>(),
    {&Linear, &LinearDerivative},       {&Spring, &SpringDerivative},         PlainEntry<EaseType::InBounce>(),
    PlainEntry<EaseType::OutBounce>(),  PlainEntry<EaseType::InOutBounce>(),  PlainEntry<EaseType::InBack>(),
    PlainEntry<EaseType::OutBack>(),    PlainEntry<EaseType::InOutBack>(),    PlainEntry<EaseType::InElastic>(),
    PlainEntry<EaseType::OutElastic>(), PlainEntry<EaseType::InOutElastic>(),
};

const Entry& Lookup(Ease ease) {
  int i = static_cast<int>(ease);
  if (i < 0 || i >= kEaseCount) {
    engine::Log::Error("CalculationEasing: unknown ease " + std::to_string(i) + ", using Linear");
    return kTable[static_cast<int>(Ease::Linear)];
  }
  return kTable[i];
}

}  // namespace

CalculationEasing::Function CalculationEasing::GetEasingFunction(Ease ease) { return Lookup(ease).function; }

CalculationEasing::Function CalculationEasing::GetEasingFunctionDerivative(Ease ease) {
  return Lookup(ease).derivative;
}

}  // namespace TandryPackages::Tech
