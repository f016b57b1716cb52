#pragma once
// What a ray cast reports about the nearest surface it met.
#include "engine/math/Vector.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  // Mesh colliders only: the texture coordinate at the hit, the triangle and the
  // barycentric weights of its three corners. Zero (and -1) for the primitive shapes.
  Vector2 textureCoord;
  int triangleIndex = -1;
  Vector3 barycentricCoordinate;
};

}  // namespace engine
