/*
 * Computes easing curves and their slopes. An ease type is split into a curve family and a shape;
 * the shape then picks the in formula, the out formula, or both with each squeezed into half the
 * range. The slopes are derived by hand, so a change to a formula in In, Out or OutBounce must be
 * matched in its derivative function. Nothing here keeps state, and inputs are not clamped.
 */
#include "engine/animation/Easing.h"

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi * 0.5f;
// The slope of 2^(10x) is 10 ln 2 times itself, which is where the expo and elastic derivatives
// use this.
constexpr float kLn2 = 0.69314718055994530942f;
// The in-out back ease overshoots less per half, as in the classic set.
constexpr float kInOutBackOvershoot = kEaseBackOvershoot * 1.525f;
// A quarter period turns the phase by pi/2: as x reaches 1 the in-elastic sine goes to sin(-pi/2)
// = -1, and the leading minus brings the curve to 1.
constexpr float kElasticShift = kEaseElasticPeriod / 4.0f;
constexpr float kElasticOmega = 2.0f * kPi / kEaseElasticPeriod;
// This is 2.75 squared, so the first parabola, 7.5625 x^2, reaches 1 at x = 1/2.75.
constexpr float kBounceScale = 7.5625f;

// Every in-out ease is its in-ease over the first half and its out-ease over the second,
// each squeezed into half the range; only the curve family differs.
enum class Family { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Shape { In, Out, InOut };

struct Split {
  Family family;
  Shape shape;
};

Split SplitOf(EaseType type) {
  switch (type) {
    case EaseType::Linear: return {Family::Linear, Shape::In};
    case EaseType::InSine: return {Family::Sine, Shape::In};
    case EaseType::OutSine: return {Family::Sine, Shape::Out};
    case EaseType::InOutSine: return {Family::Sine, Shape::InOut};
    case EaseType::InQuad: return {Family::Quad, Shape::In};
    case EaseType::OutQuad: return {Family::Quad, Shape::Out};
    case EaseType::InOutQuad: return {Family::Quad, Shape::InOut};
    case EaseType::InCubic: return {Family::Cubic, Shape::In};
    case EaseType::OutCubic: return {Family::Cubic, Shape::Out};
    case EaseType::InOutCubic: return {Family::Cubic, Shape::InOut};
    case EaseType::InQuart: return {Family::Quart, Shape::In};
    case EaseType::OutQuart: return {Family::Quart, Shape::Out};
    case EaseType::InOutQuart: return {Family::Quart, Shape::InOut};
    case EaseType::InQuint: return {Family::Quint, Shape::In};
    case EaseType::OutQuint: return {Family::Quint, Shape::Out};
    case EaseType::InOutQuint: return {Family::Quint, Shape::InOut};
    case EaseType::InExpo: return {Family::Expo, Shape::In};
    case EaseType::OutExpo: return {Family::Expo, Shape::Out};
    case EaseType::InOutExpo: return {Family::Expo, Shape::InOut};
    case EaseType::InCirc: return {Family::Circ, Shape::In};
    case EaseType::OutCirc: return {Family::Circ, Shape::Out};
    case EaseType::InOutCirc: return {Family::Circ, Shape::InOut};
    case EaseType::InElastic: return {Family::Elastic, Shape::In};
    case EaseType::OutElastic: return {Family::Elastic, Shape::Out};
    case EaseType::InOutElastic: return {Family::Elastic, Shape::InOut};
    case EaseType::InBack: return {Family::Back, Shape::In};
    case EaseType::OutBack: return {Family::Back, Shape::Out};
    case EaseType::InOutBack: return {Family::Back, Shape::InOut};
    case EaseType::InBounce: return {Family::Bounce, Shape::In};
    case EaseType::OutBounce: return {Family::Bounce, Shape::Out};
    case EaseType::InOutBounce: return {Family::Bounce, Shape::InOut};
  }
  // Reached only by a value cast from outside the enum, which then reads as linear.
  return {Family::Linear, Shape::In};
}

// The out-bounce is four parabolas; `offset` is the vertex of the one containing x.
struct BounceSegment {
  float offset;
  // Height of the curve at the vertex, the lowest point of the segment.
  float floor;
};

// The floors make each parabola meet its neighbours at height 1: the second has a half-width of
// 0.5/2.75, so it rises 0.25 above its floor of 0.75. A join belongs to the segment on its right,
// which also decides the slope reported there.
BounceSegment BounceSegmentAt(float x) {
  if (x < 1.0f / 2.75f) return {0.0f, 0.0f};
  if (x < 2.0f / 2.75f) return {1.5f / 2.75f, 0.75f};
  if (x < 2.5f / 2.75f) return {2.25f / 2.75f, 0.9375f};
  return {2.625f / 2.75f, 0.984375f};
}

// For x = 0.5 the second segment applies: u is about -0.045, giving 0.0156 + 0.75 = 0.766.
float OutBounce(float x) {
  BounceSegment s = BounceSegmentAt(x);
  float u = x - s.offset;
  return kBounceScale * u * u + s.floor;
}

float OutBounceDerivative(float x) { return 2.0f * kBounceScale * (x - BounceSegmentAt(x).offset); }

float In(Family f, float x, float backOvershoot) {
  switch (f) {
    case Family::Linear: return x;
    case Family::Sine: return 1.0f - std::cos(x * kHalfPi);
    case Family::Quad: return x * x;
    case Family::Cubic: return x * x * x;
    case Family::Quart: return x * x * x * x;
    case Family::Quint: return x * x * x * x * x;
    // The power is still 2^-10, about 0.001, at x = 0, so the start is pinned to 0.
    case Family::Expo: return x == 0.0f ? 0.0f : std::exp2(10.0f * (x - 1.0f));
    case Family::Circ: return 1.0f - std::sqrt(1.0f - x * x);
    case Family::Elastic:
      if (x == 0.0f || x == 1.0f) return x;
      return -std::exp2(10.0f * (x - 1.0f)) * std::sin((x - 1.0f - kElasticShift) * kElasticOmega);
    // Goes below zero before it rises: with kEaseBackOvershoot it bottoms out at about -0.1 near x
    // = 0.42.
    case Family::Back: return x * x * ((backOvershoot + 1.0f) * x - backOvershoot);
    case Family::Bounce: return 1.0f - OutBounce(1.0f - x);
  }
  return x;
}

float InDerivative(Family f, float x, float backOvershoot) {
  switch (f) {
    case Family::Linear: return 1.0f;
    case Family::Sine: return kHalfPi * std::sin(x * kHalfPi);
    case Family::Quad: return 2.0f * x;
    case Family::Cubic: return 3.0f * x * x;
    case Family::Quart: return 4.0f * x * x * x;
    case Family::Quint: return 5.0f * x * x * x * x;
    case Family::Expo: return 10.0f * kLn2 * std::exp2(10.0f * (x - 1.0f));
    case Family::Circ: return x / std::sqrt(1.0f - x * x);
    case Family::Elastic: {
      float grow = std::exp2(10.0f * (x - 1.0f));
      float phase = (x - 1.0f - kElasticShift) * kElasticOmega;
      // Product rule on growth times sine; the minus sign of the curve applies to both terms.
      return -grow * (10.0f * kLn2 * std::sin(phase) + kElasticOmega * std::cos(phase));
    }
    case Family::Back: return x * (3.0f * (backOvershoot + 1.0f) * x - 2.0f * backOvershoot);
    // The two sign changes, from 1 - OutBounce and from 1 - x, cancel.
    case Family::Bounce: return OutBounceDerivative(1.0f - x);
  }
  return 1.0f;
}

float Out(Family f, float x, float backOvershoot) {
  // Each out curve is 1 - In(1 - x). With y = x - 1, even powers are subtracted from 1 and odd
  // powers added: cubic at 0.5 has y = -0.5 and gives 1 - 0.125 = 0.875.
  float y = x - 1.0f;
  switch (f) {
    case Family::Linear: return x;
    case Family::Sine: return std::sin(x * kHalfPi);
    case Family::Quad: return 1.0f - y * y;
    case Family::Cubic: return 1.0f + y * y * y;
    case Family::Quart: return 1.0f - y * y * y * y;
    case Family::Quint: return 1.0f + y * y * y * y * y;
    case Family::Expo: return x == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * x);
    case Family::Circ: return std::sqrt(1.0f - y * y);
    case Family::Elastic:
      if (x == 0.0f || x == 1.0f) return x;
      return std::exp2(-10.0f * x) * std::sin((x - kElasticShift) * kElasticOmega) + 1.0f;
    case Family::Back: return y * y * ((backOvershoot + 1.0f) * y + backOvershoot) + 1.0f;
    case Family::Bounce: return OutBounce(x);
  }
  return x;
}

float OutDerivative(Family f, float x, float backOvershoot) {
  float y = x - 1.0f;
  switch (f) {
    case Family::Linear: return 1.0f;
    case Family::Sine: return kHalfPi * std::cos(x * kHalfPi);
    case Family::Quad: return -2.0f * y;
    case Family::Cubic: return 3.0f * y * y;
    case Family::Quart: return -4.0f * y * y * y;
    case Family::Quint: return 5.0f * y * y * y * y;
    case Family::Expo: return 10.0f * kLn2 * std::exp2(-10.0f * x);
    case Family::Circ: return -y / std::sqrt(1.0f - y * y);
    case Family::Elastic: {
      float decay = std::exp2(-10.0f * x);
      float phase = (x - kElasticShift) * kElasticOmega;
      return decay * (kElasticOmega * std::cos(phase) - 10.0f * kLn2 * std::sin(phase));
    }
    case Family::Back: return y * (3.0f * (backOvershoot + 1.0f) * y + 2.0f * backOvershoot);
    case Family::Bounce: return OutBounceDerivative(x);
  }
  return 1.0f;
}

}  // namespace

float Evaluate(EaseType type, float t) {
  Split s = SplitOf(type);
  switch (s.shape) {
    case Shape::In: return In(s.family, t, kEaseBackOvershoot);
    case Shape::Out: return Out(s.family, t, kEaseBackOvershoot);
    case Shape::InOut:
      // InOutQuad at t = 0.25 gives 0.5 * In(0.5) = 0.125, and at 0.75 it gives 0.5 + 0.5 *
      // Out(0.5) = 0.875. At t = 0.5 the out half starts from 0, so the halves meet at 0.5.
      if (t < 0.5f) return 0.5f * In(s.family, 2.0f * t, kInOutBackOvershoot);
      return 0.5f + 0.5f * Out(s.family, 2.0f * t - 1.0f, kInOutBackOvershoot);
  }
  return t;
}

float EvaluateDerivative(EaseType type, float t) {
  Split s = SplitOf(type);
  switch (s.shape) {
    case Shape::In: return InDerivative(s.family, t, kEaseBackOvershoot);
    case Shape::Out: return OutDerivative(s.family, t, kEaseBackOvershoot);
    case Shape::InOut:
      // Each half is squeezed by 2 in time and 1/2 in value, so the slope carries over.
      if (t < 0.5f) return InDerivative(s.family, 2.0f * t, kInOutBackOvershoot);
      return OutDerivative(s.family, 2.0f * t - 1.0f, kInOutBackOvershoot);
  }
  return 1.0f;
}

std::string_view EaseName(EaseType type) {
  // Indexed by the enum's value, so the names must keep the order of EaseType. A type added
  // without a name still compiles and leaves an empty entry at the end.
  static constexpr std::string_view kNames[kEaseTypeCount] = {
      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",  "OutElastic",
      "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};
  int i = static_cast<int>(type);
  return i >= 0 && i < kEaseTypeCount ? kNames[i] : std::string_view("Unknown");
}

}  // namespace engine
