#pragma once
// The box of a picture's texels that are not clear, so drawing can skip the parts of a
// sprite that could only read clear texels (a chip's crescent fills a third of its square).
#include "engine/render/Image.h"

namespace engine {

// Inclusive texel columns [x0, x1] and rows [y0, y1] holding every texel with alpha above 0;
// empty (x0 > x1) when the picture is all clear.
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Empty() const { return x0 > x1 || y0 > y1; }
};

// Scans every texel: for small pictures, worked out once per frame, not per sprite.
TexelBox ShownTexels(const Image& image);

// Pictures up to this many texels are worth scanning for their box each frame.
inline constexpr int kShownTexelsScanLimit = 64 * 64;

}  // namespace engine
