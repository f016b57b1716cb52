#pragma once
// Texture::Sample for a run of coordinates, a vector of them at a time, with Sample's bits
// on every instruction set (the same texels and arithmetic, in the same order, without
// fused multiply-adds). Built for every instruction set Highway knows and picked at run time.
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// Vectors are at most this many lanes; the output arrays need room for `count` rounded up to it.
inline constexpr int kSampleBatchLanes = 16;

// Channels in 0..1 of Sample(u[i], v[i]) for i < count into r, g, b and a. The input arrays
// are read only below count.
void SampleBatch(const Texture& texture, const float* u, const float* v, int count, float* r, float* g, float* b,
                 float* a);

// out = Sample(u[i], v[i]) * tint * colour[i] (white for a null texture), multiplied in that
// order, for i < count; the arrays have room for a whole vector past count.
void SampleTimesColorBatch(const Texture* texture, Color tint, const FragmentBatch& fragments, ColorBatch& out);

}  // namespace engine
