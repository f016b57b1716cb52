#pragma once
// The procedural particle pictures, white so the particle colour tints them. Made once,
// on first use, and shared.
#include <memory>

#include "engine/particles/ParticleSettings.h"
#include "engine/render/Texture.h"

namespace engine {

const std::shared_ptr<Texture>& ParticleSpriteTexture(ParticleSprite sprite);

}  // namespace engine
