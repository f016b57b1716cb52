#pragma once
// "Over" compositing of a float colour onto an 8-bit pixel. Alpha composes too, so a
// transparent-cleared target ends up with the coverage a later composite needs.
#include <algorithm>

#include "engine/math/Color.h"

namespace engine {

inline void BlendOver(Color32& dst, Color src) {
  constexpr float kInv255 = 1.0f / 255.0f;
  const float a = std::clamp(src.a, 0.0f, 1.0f);
  // The two ends give the same bytes as the general formula, much faster; sprites and
  // glyphs are mostly one or the other.
  if (a >= 1.0f) {
    dst = Color32::From(src);
    return;
  }
  if (a <= 0.0f) return;
  const float keep = (1.0f - a) * kInv255;
  dst = Color32::From({src.r * a + dst.r * keep, src.g * a + dst.g * keep, src.b * a + dst.b * keep, a + dst.a * keep});
}

}  // namespace engine
