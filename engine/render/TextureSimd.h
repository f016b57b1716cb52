#pragma once
// Texture::Sample for a batch of fragments, a vector of them at a time, with Sample's bits
// on every instruction set (the same texels and arithmetic, in the same order, without
// fused multiply-adds). Built for every instruction set Highway knows and picked at run time.
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// out = Sample(u[i], v[i]) * tint * colour[i] (white for a null texture), multiplied in that
// order, for i < count; the arrays have room for a whole vector past count.
void SampleTimesColorBatch(const Texture* texture, Color tint, const FragmentBatch& fragments, ColorBatch& out);

}  // namespace engine
