#pragma once
// Scene queries. A cast looks at every enabled collider on an active object of the
// loaded scenes (the active one and the persistent one) and reports the nearest hit.
#include <cstdint>
#include <limits>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // Objects whose layer bit is clear in `layerMask` are ignored. The direction need not
  // be unit length; a zero or non-finite ray is refused with a warning. `hit` is only
  // written when something was hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kAllLayers);
};

}  // namespace engine
