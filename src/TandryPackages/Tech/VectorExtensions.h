#pragma once
// Small helpers on the engine's vectors. Random draws take the source explicitly (the
// game's seeded one by default) so that a seed replays the same game.
#include "engine/core/Random.h"
#include "engine/math/Vector.h"

namespace Vector2Extensions {
// Uniform in [range.x, range.y].
inline float RandomIn(engine::Vector2 range, engine::Random& random = engine::Random::Global()) {
  return random.Range(range.x, range.y);
}
}  // namespace Vector2Extensions

namespace Vector2IntExtensions {
// Uniform integer in [range.x, range.y); range.x when that is empty.
inline int RandomIn(engine::Vector2Int range, engine::Random& random = engine::Random::Global()) {
  return random.Range(range.x, range.y);
}
}  // namespace Vector2IntExtensions

namespace Vector3Extensions {
inline float Sum(engine::Vector3 v) { return v.x + v.y + v.z; }
// Component-wise product.
inline engine::Vector3 Multilply(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// The ground-plane part of a position.
inline engine::Vector2 XZ(engine::Vector3 v) { return {v.x, v.z}; }
}  // namespace Vector3Extensions
