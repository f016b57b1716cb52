#pragma once
// Ray casts against a triangle mesh. With no `sharedMesh` of its own it reads the
// object's MeshFilter at every cast, and the transform too, so it follows a piece that
// is deformed and spun every frame without any rebuild step.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  // The mesh a cast would use now (may be null).
  const Mesh* CurrentMesh() const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace engine
