#pragma once
// Anti-aliased rounded shapes blended over a run of a row, a vector of pixels at a time:
// the edge of a rounded rect's fill or border, and the fade of a soft shadow. The coverage
// is RoundedBoxDistance's, in the same order and without fused multiply-adds, and the blend
// is BlendOver's, so the bytes are those of the one-pixel code on every instruction set.
// Built for every instruction set Highway knows and picked at run time.
#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A rounded box centred at (cx, cy) with half-size (hx, hy) and corner radius r (already
// clamped to the shorter half side).
struct RoundedBox {
  float cx = 0, cy = 0, hx = 0, hy = 0, r = 0;
};

// For the pixel centres x + 0.5, x in [x0, x1), of row y (centre y + 0.5), with d the signed
// distance to the box: a fill's coverage is 0.5 - d, a border's (borderHalf is half its
// thickness, inside the outline) 0.5 - (|d + borderHalf| - borderHalf). Pixels with coverage
// above 0 get `color` blended at alpha color.a * min(coverage, 1).
void BlendRoundedEdgeRow(Color32* row, int y, int x0, int x1, const RoundedBox& box, bool border, float borderHalf,
                         Color color);

// A soft shadow's row: py is the row's centre relative to the box centre. The fade is
// smoothstep(clamp(0.5 - d * invSoft, 0, 1)); pixels with a fade above 0 get `color` at
// alpha color.a * fade.
void BlendRoundedFadeRow(Color32* row, int x0, int x1, float py, const RoundedBox& box, float invSoft, Color color);

// A glyph's row of coverage bytes: pixel i gets `color` blended at alpha
// color.a * (coverage[i] / 255) (BlendOver's bytes); a coverage of 0 leaves the pixel alone.
void BlendCoverageRow(Color32* row, const uint8_t* coverage, int count, Color color);
// The same for `rows` rows of a glyph at once: row k's pixels start at first + k * step,
// its coverage at coverage + k * coverageStride.
void BlendCoverageRows(Color32* first, ptrdiff_t step, const uint8_t* coverage, ptrdiff_t coverageStride, int count,
                       int rows, Color color);

}  // namespace engine
