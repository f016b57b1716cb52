#pragma once
// Ray casts against a triangle mesh. With no `sharedMesh` of its own it reads the
// object's MeshFilter at every cast, and the transform too, so it follows a piece that
// is deformed and spun every frame without any rebuild step. A mesh cast at twice without
// its geometry changing in between gets a triangle tree, kept until the geometry changes
// (a piece being painted is cast at every frame and never changes); the hit is the same
// either way. Casts are made from one thread at a time.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleTree.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  // The mesh a cast would use now (may be null).
  const Mesh* CurrentMesh() const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  // The tree of the mesh and geometry revision last cast at, and whether that revision
  // has been cast at before.
  mutable const Mesh* m_TreeMesh = nullptr;
  mutable uint64_t m_TreeRevision = 0;
  mutable bool m_CastBefore = false;
  mutable TriangleTree m_Tree;
};

}  // namespace engine
