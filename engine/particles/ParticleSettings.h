#pragma once
// The value types a particle system's editor settings are made of.
#include "engine/core/Random.h"

namespace engine {

// A value picked uniformly between two constants each time a particle is born.
struct ParticleRange {
  float min = 1;
  float max = 1;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float constant) : min(constant), max(constant) {}
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  // Constant ranges draw nothing, so adding a fixed setting does not shift the random
  // sequence of the others.
  float Sample(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// A number of particles emitted at `time` seconds into each cycle, repeated `cycles`
// times `interval` seconds apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleShape { Cone, Sphere };
enum class ParticleSimulationSpace { Local, World };
// Sprites drawn in code when no texture is given: a soft round dot, or a curled wood chip.
enum class ParticleSprite { Round, Chip };

}  // namespace engine
