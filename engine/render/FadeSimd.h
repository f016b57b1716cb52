#pragma once
// 2D drawing work for a run of pixels, several at a time: the soft edge of a rounded rect,
// and one colour blended over a row. Built for every instruction set Highway knows and
// picked at run time; the same arithmetic, in the same order and without fused
// multiply-adds, as the one-pixel code (RoundedBoxDistance and a smoothstep, BlendOver),
// so the bytes are the same on every machine.
#include "engine/math/Color.h"

namespace engine {

// out[i] for the pixel centres x = firstX + i + 0.5, i in [0, count), of a row at
// py (relative to the box's centre, as is cx for x): the fade
// smoothstep(clamp(0.5 - RoundedBoxDistance(x - cx, py, hx, hy, r) * invSoft, 0, 1)),
// 0 where the clamp gives 0. `out` needs room for count rounded up to 16.
void RoundedBoxFadeRow(float* out, int firstX, int count, float cx, float py, float hx, float hy, float r,
                       float invSoft);

// BlendOver(row[i], color) for i in [0, count).
void BlendRow(Color32* row, int count, Color color);

}  // namespace engine
