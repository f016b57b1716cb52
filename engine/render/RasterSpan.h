#pragma once
// The per-pixel part of scan conversion for one run of a row: depth test, then the pixels
// that pass go into a fragment batch with their interpolated values. Built for every
// instruction set Highway knows and picked at run time, so one binary uses the widest
// vectors the processor has. Each pixel's values come from the same additions and
// multiplications, in the same order and without fused multiply-adds, whatever the
// vector width, so the bytes do not depend on the machine.
#include "engine/render/Rasterizer.h"

namespace engine {

struct SpanInput {
  const float* rowBase;  // every plane at the row's first pixel (kPlaneCount values)
  const float* ddx;      // every plane's step per pixel
  int xFirst;            // the row's first pixel
  int y;
  int first, count;  // the pixels [xFirst + first, xFirst + first + count)
  float* depthRow;
  bool depthTest, depthWrite;
  bool varyings, orthographic;
};

// Appends the pixels of the run that pass the depth test (and lie before the far plane) to
// batch[pending...] and returns how many they are; their depth is written at once when the
// draw writes depth. The batch needs room for `count` more.
int AppendSpan(const SpanInput& in, FragmentBatch& batch, int pending);

}  // namespace engine
