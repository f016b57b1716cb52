#pragma once
// Draws one particle sprite: a texture turned and scaled about its centre, tinted and
// blended "over". Particles are small and many, so this takes the nearest texel and
// blends in integers; sprites drawn larger than their texture go through DrawSprite
// for its smoother filtering.
#include "engine/render/Texture.h"

namespace engine {

void BlitParticle(Image& target, const Texture& texture, float centerX, float centerY, float sizePixels,
                  float rotationDegrees, Color tint);

}  // namespace engine
