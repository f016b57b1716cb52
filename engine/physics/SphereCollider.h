#pragma once
// A sphere around `center` (local space). Its radius grows with the largest axis of the
// object's scale, so it stays round under non-uniform scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace engine
