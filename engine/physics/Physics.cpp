/*
 * Answers a scene-wide ray cast by asking the registered colliders in turn and keeping the nearest
 * hit. The ray is checked and normalised first, because colliders report its parameter as a world
 * distance.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  const float len = ray.direction.Length();
  if (!Finite(ray.origin) || !std::isfinite(len) || len < 1e-12f) {
    Log::Warning("physics: ray cast with an unusable ray ignored");
    return false;
  }
  // NaN needs its own test because it would pass the comparison with zero; infinity is allowed.
  if (std::isnan(maxDistance) || maxDistance < 0) {
    Log::Warning("physics: ray cast with a negative or undefined distance ignored");
    return false;
  }
  const Ray unit{ray.origin, ray.direction / len};
  const Scene* active = SceneManager::Active();
  const Scene* persistent = &SceneManager::Persistent();

  RaycastHit best, candidate;
  bool found = false;
  float limit = maxDistance;
  for (Collider* c : Collider::Registered()) {
    const GameObject& obj = c->gameObject();
    // Masking keeps the shift within 0..31, so layer 33 would test bit 1.
    if (!(layerMask & (1u << (obj.layer() & 31)))) continue;
    if (!c->isActiveAndEnabled()) continue;
    const Scene* scene = &obj.scene();
    if (scene != active && scene != persistent) continue;
    // Each hit tightens the limit for the colliders after it: a hit at 8 makes the next cast
    // ignore whatever lies beyond 8.
    if (c->Raycast(unit, candidate, limit) && candidate.distance <= limit) {
      best = candidate;
      limit = candidate.distance;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

}  // namespace engine
