#pragma once
// The soft edge of a rounded rect for a run of pixels, several at a time. Built for every
// instruction set Highway knows and picked at run time; the same arithmetic, in the same
// order and without fused multiply-adds, as RoundedBoxDistance and a smoothstep one pixel
// at a time, so the bytes are the same on every machine.
namespace engine {

// out[i] for the pixel centres x = firstX + i + 0.5, i in [0, count), of a row at
// py (relative to the box's centre, as is cx for x): the fade
// smoothstep(clamp(0.5 - RoundedBoxDistance(x - cx, py, hx, hy, r) * invSoft, 0, 1)),
// 0 where the clamp gives 0. `out` needs room for count rounded up to 16.
void RoundedBoxFadeRow(float* out, int firstX, int count, float cx, float py, float hx, float hy, float r,
                       float invSoft);

}  // namespace engine
