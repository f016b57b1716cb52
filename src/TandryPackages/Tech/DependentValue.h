#pragma once
// A tuning value that grows with the player's level: the level's place between `start` and
// `maxLevel` is read through `curve`, blended towards a random draw by `randomness`, and
// mapped onto [min, max]. The random draw comes from an injectable source so runs repeat.
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"

template <class T>
class DependentValue {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);

 public:
  T min{};
  T max{};
  int start = 1;
  int maxLevel = 10;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear();
  engine::AnimationCurve randomness = engine::AnimationCurve::Constant(0, 1, 0);
  // Past maxLevel, start over from min instead of staying at max.
  bool loopP = false;

  void SetRandom(engine::Random& random) { m_Random = &random; }

  T GetValue(int level) const {
    float a;
    if (maxLevel == start) {
      engine::Log::Warning("DependentValue: maxLevel equals start (" + std::to_string(start) +
                           "); reading every level from it on as the last");
      a = level >= start ? 1.0f : 0.0f;
    } else {
      a = static_cast<float>(level - start) / static_cast<float>(maxLevel - start);
    }
    float p = loopP ? a - std::floor(a) : engine::Clamp01(a);
    float t = engine::Lerp(curve.Evaluate(p), m_Random->Value(), randomness.Evaluate(p));
    float v = engine::Lerp(static_cast<float>(min), static_cast<float>(max), t);
    if constexpr (std::is_same_v<T, int>)
      return engine::RoundToEven(v);
    else
      return v;
  }

  // How far `value` is towards max, in [0, 1].
  float GetPercent(T value) const {
    if (max == 0) return value > 0 ? 1.0f : 0.0f;
    return engine::Clamp01(static_cast<float>(value) / static_cast<float>(max));
  }

 private:
  engine::Random* m_Random = &engine::Random::Global();
};

using DependentInt = DependentValue<int>;
using DependentFloat = DependentValue<float>;
