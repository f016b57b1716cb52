#pragma once
// Four-lane float vectors through the compiler's vector extension: SSE on x86, NEON on
// ARM, plain loops elsewhere. Only exactly rounded operations (+ - * / sqrt, compares),
// so every lane gives the same bits as the scalar code would, on every machine.
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine::simd {

using f32x4 = float __attribute__((vector_size(16)));
using i32x4 = int32_t __attribute__((vector_size(16)));

inline f32x4 Splat(float v) { return f32x4{v, v, v, v}; }

inline f32x4 Sqrt(f32x4 v) {
#if defined(__SSE__)
  return _mm_sqrt_ps(v);
#else
  return f32x4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Lane-wise mask ? a : b, mask from a comparison.
inline f32x4 Select(i32x4 mask, f32x4 a, f32x4 b) {
  const i32x4 ia = reinterpret_cast<i32x4>(a), ib = reinterpret_cast<i32x4>(b);
  return reinterpret_cast<f32x4>((ia & mask) | (ib & ~mask));
}

inline f32x4 Max(f32x4 a, f32x4 b) { return Select(a > b, a, b); }
inline i32x4 ToInt(f32x4 v) { return __builtin_convertvector(v, i32x4); }  // truncates
inline f32x4 ToFloat(i32x4 v) { return __builtin_convertvector(v, f32x4); }

// Lane-wise floor for |v| < 2^31. Vector conversions, unlike scalar int-to-float ones on
// x86, carry no false dependency on an old register value, which would chain loop
// iterations that are otherwise independent.
inline i32x4 FloorInt(f32x4 v) {
  const i32x4 t = ToInt(v);
  return t + (v < ToFloat(t));  // the mask is -1 where truncation went up
}
inline f32x4 Min(f32x4 a, f32x4 b) { return Select(a < b, a, b); }

}  // namespace engine::simd
