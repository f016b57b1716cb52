#pragma once
// A run of one row of a particle, a vector of pixels at a time: the nearest texel, tinted
// and blended "over" in integers, the same arithmetic as one pixel at a time. Built for
// every instruction set Highway knows and picked at run time.
#include "engine/render/Image.h"

namespace engine {

// Tint channels as bytes (0..255).
struct ByteTint {
  int r = 255, g = 255, b = 255, a = 255;
};

// Pixels [first, last] of `row`: the texel coordinates start at (u, v) and step by
// (dudx, dvdx) per pixel, each step one float addition as a pixel-by-pixel loop makes it;
// pixels whose coordinates fall outside the texture are left alone.
void BlitParticleRun(Color32* row, int first, int last, float u, float v, float dudx, float dvdx, const Image& texture,
                     ByteTint tint);

// A whole particle, row by row: rows [y0, y1) of the pixels [x0, x1), the texel
// coordinates of a pixel centre (x + 0.5, y + 0.5) being (dx * dudx + dy * dudy + fw / 2,
// dx * dvdx + dy * dvdy + fh / 2) with (dx, dy) its offset from (cx, cy); each row's run is
// narrowed to the texels of the box (from boxX0, boxY0, boxWidth by boxHeight) and drawn
// as BlitParticleRun draws it.
struct ParticleRows {
  const Image* texture = nullptr;
  ByteTint tint;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  float cx = 0, cy = 0, dudx = 0, dvdx = 0, dudy = 0, dvdy = 0, fw = 0, fh = 0;
  float boxX0 = 0, boxY0 = 0, boxWidth = 0, boxHeight = 0;
};
void BlitParticleRows(Image& target, const ParticleRows& rows);

}  // namespace engine
