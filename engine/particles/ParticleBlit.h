#pragma once
// Draws one particle sprite: a texture turned and scaled about its centre, tinted and
// blended "over". Particles are small and many, so this takes the nearest texel and
// blends in integers; sprites drawn larger than their texture go through DrawSprite
// for its smoother filtering.
#include "engine/render/TexelBox.h"
#include "engine/render/Texture.h"

namespace engine {

// `shown` is ShownTexels of the texture, or null: pixels whose texel lies outside it are
// clear and not visited.
void BlitParticle(Image& target, const Texture& texture, float centerX, float centerY, float sizePixels,
                  float rotationDegrees, Color tint, const TexelBox* shown = nullptr);

}  // namespace engine
