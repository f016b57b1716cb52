/*
 * Casts a ray at an oriented box by taking the ray into local space, where the box is axis-aligned
 * and a single slab clip finds both the entry distance and the entry face.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/RayMath.h"

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Matrix4x4 worldToLocal = transform().localToWorldMatrix().Inverse();
  const Vector3 o = worldToLocal.MultiplyPoint3x4(ray.origin);
  const Vector3 d = worldToLocal.MultiplyVector(ray.direction);
  const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  float tMin = 0, tMax = maxDistance;
  int axis = -1;
  if (!raymath::ClipToBox(o, d, center - half, center + half, tMin, tMax, &axis)) return false;
  if (axis < 0) return false;  // started inside
  Vector3 n;
  // The entered face looks back against the ray: entering through x with d.x = 2 gives the normal
  // -x.
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  hit = {};
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = tMin;
  hit.point = ray.GetPoint(tMin);
  hit.normal = raymath::NormalToWorld(worldToLocal, n);
  return true;
}

}  // namespace engine
