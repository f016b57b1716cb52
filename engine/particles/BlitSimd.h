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

}  // namespace engine
