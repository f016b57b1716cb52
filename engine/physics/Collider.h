#pragma once
// Shapes that ray casts can hit. Enabled colliders on active objects keep themselves in
// one list so a cast does not walk every component of every scene.
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider : public Component {
 public:
  ~Collider() override;

  // Casts against this collider alone. `ray.direction` must be unit length; hits beyond
  // `maxDistance` are ignored. Rays that start inside a box or sphere report nothing.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Every collider currently enabled on an active object, in any scene.
  static std::span<Collider* const> Registered() { return List(); }

 private:
  // Never destroyed, so colliders freed during exit can still leave it.
  static std::vector<Collider*>& List() {
    static auto* list = new std::vector<Collider*>();
    return *list;
  }
  void Unregister();
  bool m_Registered = false;
};

}  // namespace engine
