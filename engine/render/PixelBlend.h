#pragma once
// Writing float colours into 8-bit pixels: the conversion, and "over" compositing. Alpha
// composes too, so a transparent-cleared target ends up with the coverage a later
// composite needs.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/math/Color.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// The same bytes as Color32::From, in a handful of vector instructions; a NaN channel
// comes out as 0 instead of undefined.
inline Color32 PackColor(Color c) {
#if defined(__SSE2__)
  __m128 v = _mm_set_ps(c.a, c.b, c.g, c.r);
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  v = _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
  __m128i i = _mm_cvttps_epi32(v);
  i = _mm_packs_epi32(i, i);
  i = _mm_packus_epi16(i, i);
  return std::bit_cast<Color32>(_mm_cvtsi128_si32(i));
#else
  return Color32::From(c);
#endif
}

// PackColor for four colours given as channel arrays, into four packed pixels (the bytes
// of Color32 in memory order).
inline void PackColors4(const float* r, const float* g, const float* b, const float* a, uint32_t out[4]) {
#if defined(__SSE2__)
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  auto channel = [&](const float* p) {
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(p), zero), one);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, scale), half));
  };
  const __m128i packed = _mm_or_si128(_mm_or_si128(channel(r), _mm_slli_epi32(channel(g), 8)),
                                      _mm_or_si128(_mm_slli_epi32(channel(b), 16), _mm_slli_epi32(channel(a), 24)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
#else
  for (int i = 0; i < 4; ++i) out[i] = std::bit_cast<uint32_t>(PackColor({r[i], g[i], b[i], a[i]}));
#endif
}

inline void BlendOver(Color32& dst, Color src) {
  constexpr float kInv255 = 1.0f / 255.0f;
  const float a = std::clamp(src.a, 0.0f, 1.0f);
  // The two ends give the same bytes as the general formula, much faster; sprites and
  // glyphs are mostly one or the other.
  if (a >= 1.0f) {
    dst = PackColor(src);
    return;
  }
  if (!(a > 0.0f)) return;
  const float keep = (1.0f - a) * kInv255;
  dst = PackColor({src.r * a + dst.r * keep, src.g * a + dst.g * keep, src.b * a + dst.b * keep, a + dst.a * keep});
}

}  // namespace engine
