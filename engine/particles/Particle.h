#pragma once
// One live particle. Positions and velocities are in the system's simulation space.
#include "engine/math/Color.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color startColor;
  float size = 1;      // world units, the sprite's full width
  float rotation = 0;  // degrees, counter-clockwise on screen
  float lifetime = 1;  // seconds in total
  float age = 0;       // seconds lived
  float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace engine
