/*
 * Derives the corners of a box from its centre and half-size, and grows or tests it by way of
 * those corners.
 */
#pragma once
// Axis-aligned box stored as centre and half-size, as meshes and colliders report it.
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2.0f; }
  // Corners at 2 and 6 on an axis give centre 4 and half-size 2.
  static constexpr Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
  // Only grows: a box of 2 to 6 given 10 becomes 2 to 10, centre 6 and half-size 4. Start from the
  // first point, or the initial centre stays inside.
  void Encapsulate(Vector3 p) {
    Vector3 mn = Min(), mx = Max();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    *this = FromMinMax(mn, mx);
  }
  // The faces count as inside, so a zero-size box contains its own centre.
  constexpr bool Contains(Vector3 p) const {
    Vector3 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
