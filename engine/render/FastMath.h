#pragma once
// Transcendentals for per-pixel shading built only from +, -, *, / and bit operations, so
// they give the same bits on every machine (libm picks different code paths per CPU) and
// cost a fraction of the library calls. Accurate to about 1e-4 relative: plenty for light.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

inline int FloorToInt(float v) {
  int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i) ? 1 : 0);
}

// 2^x, clamped to the normal float range.
inline float FastExp2(float x) {
  x = x < -126.0f ? -126.0f : (x > 126.0f ? 126.0f : x);
  const int whole = FloorToInt(x);
  const float f = x - static_cast<float>(whole);
  const float p =
      1.0f + f * (0.6931472f +
                  f * (0.2402265f + f * (0.05550411f + f * (0.009618129f + f * (0.001333355f + f * 0.0001540353f)))));
  const float scale = std::bit_cast<float>(static_cast<uint32_t>(whole + 127) << 23);
  return p * scale;
}

// log2(x) for x > 0 (finite); -126 for anything smaller.
inline float FastLog2(float x) {
  if (!(x > 1.1754944e-38f)) return -126.0f;
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
  const float t = std::bit_cast<float>((bits & 0x7FFFFFu) | 0x3F800000u) - 1.0f;  // mantissa - 1, [0, 1)
  // Least-squares fit of log2(1 + t), exact at t = 0, error below 3e-6.
  const float p =
      t * (1.44253478f +
           t * (-0.718033592f + t * (0.457158126f + t * (-0.277341656f + t * (0.121472957f + t * -0.0257923479f)))));
  return static_cast<float>(exponent) + p;
}

inline Vector3 FastNormalize(Vector3 v) {
  const float l2 = v.SqrLength();
  return l2 > 1e-24f ? v * (1.0f / std::sqrt(l2)) : Vector3{};
}

// x^y for x in [0, 1] and y > 0, the shape of a specular lobe.
inline float FastPow01(float x, float y) {
  if (x <= 0.0f) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  const float e = y * FastLog2(x);
  // Far below anything visible; also keeps denormals (and their slow arithmetic) away.
  return e < -64.0f ? 0.0f : FastExp2(e);
}

}  // namespace engine
