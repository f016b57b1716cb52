/*
 * Pairs an origin with a direction so points along it follow from distance.
 */
#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
