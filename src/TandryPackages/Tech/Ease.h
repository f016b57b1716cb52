/*
 * Gives each easing curve a fixed integer, the key by which CalculationEasing picks a function.
 */
#pragma once
// The named easing functions, numbered as the authored animation records store them.

namespace TandryPackages::Tech {

enum class Ease {
  EaseInQuad = 0,
  EaseOutQuad = 1,
  EaseInOutQuad = 2,
  EaseInCubic = 3,
  EaseOutCubic = 4,
  EaseInOutCubic = 5,
  EaseInQuart = 6,
  EaseOutQuart = 7,
  EaseInOutQuart = 8,
  EaseInQuint = 9,
  EaseOutQuint = 10,
  EaseInOutQuint = 11,
  EaseInSine = 12,
  EaseOutSine = 13,
  EaseInOutSine = 14,
  EaseInExpo = 15,
  EaseOutExpo = 16,
  EaseInOutExpo = 17,
  EaseInCirc = 18,
  EaseOutCirc = 19,
  EaseInOutCirc = 20,
  // Not the zero value: a value-initialized Ease is EaseInQuad.
  Linear = 21,
  Spring = 22,
  EaseInBounce = 23,
  EaseOutBounce = 24,
  EaseInOutBounce = 25,
  EaseInBack = 26,
  EaseOutBack = 27,
  EaseInOutBack = 28,
  EaseInElastic = 29,
  EaseOutElastic = 30,
  EaseInOutElastic = 31,
};

// 31 + 1 = 32, which equals the number of curves only while values run from 0 without gaps and
// EaseInOutElastic stays the highest.
constexpr int kEaseCount = static_cast<int>(Ease::EaseInOutElastic) + 1;

}  // namespace TandryPackages::Tech
