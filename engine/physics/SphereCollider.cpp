/*
 * Solves the ray against a sphere in world space, relying on a unit direction so that the
 * quadratic's leading term is one.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Transform& t = transform();
  const Vector3 c = t.TransformPoint(center);
  const Vector3 s = t.lossyScale();
  const float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const Vector3 oc = ray.origin - c;
  const float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // started inside
  const float b = Vector3::Dot(oc, ray.direction);
  if (b > 0) return false;  // moving away
  // With the centre 5 ahead and radius 1, b is -5 and cc is 24, so disc is 1 and the near hit lies
  // at 4.
  const float disc = b * b - cc;
  if (disc < 0) return false;
  const float dist = -b - std::sqrt(disc);
  if (dist < 0 || dist > maxDistance) return false;
  hit = {};
  hit.collider = const_cast<SphereCollider*>(this);
  hit.distance = dist;
  hit.point = ray.GetPoint(dist);
  // A zero radius gives no outward direction to divide out, so the normal faces back along the
  // ray.
  hit.normal = r > 0 ? (hit.point - c) / r : -ray.direction;
  return true;
}

}  // namespace engine
