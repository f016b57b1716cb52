#pragma once
// Ray tests shared by the colliders. Rays here are parametric (origin + t * direction)
// and need not be unit length: a ray taken into an object's local space keeps the
// world distance as its parameter.
#include <algorithm>
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine::raymath {

// Clips [tMin, tMax] to the box; false when the ray misses it. `enterAxis` receives the
// axis (0..2) of the slab crossed last on the way in, -1 when the ray starts inside.
inline bool ClipToBox(Vector3 origin, Vector3 dir, Vector3 mn, Vector3 mx, float& tMin, float& tMax,
                      int* enterAxis = nullptr) {
  int axisIn = -1;
  for (int a = 0; a < 3; ++a) {
    const float o = origin[a], d = dir[a], lo = mn[a], hi = mx[a];
    if (d == 0.0f) {
      if (o < lo || o > hi) return false;
      continue;
    }
    const float inv = 1.0f / d;
    float t0 = (lo - o) * inv, t1 = (hi - o) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tMin) {
      tMin = t0;
      axisIn = a;
    }
    if (t1 < tMax) tMax = t1;
    if (tMin > tMax) return false;
  }
  if (enterAxis) *enterAxis = axisIn;
  return true;
}

// Möller-Trumbore, both faces. On a hit closer than `tBest` writes t and the weights of
// corners 1 and 2. The edge tests compare against the determinant instead of dividing
// by it: most triangles of a mesh are rejected there, and so pay no division.
[[gnu::always_inline]] inline bool IntersectTriangle(Vector3 origin, Vector3 dir, Vector3 v0, Vector3 v1, Vector3 v2,
                                                     float tBest, float& t, float& u, float& v) {
  const Vector3 e1 = v1 - v0, e2 = v2 - v0;
  const Vector3 p = Vector3::Cross(dir, e2);
  float det = Vector3::Dot(e1, p);
  Vector3 s = origin - v0;
  if (det < 0) {  // a back face: mirror the sign so one set of tests serves both
    det = -det;
    s = -s;
  }
  if (!(det > 0) || !std::isfinite(det)) return false;
  const float uu = Vector3::Dot(s, p);
  if (uu < 0.0f || uu > det) return false;
  const Vector3 q = Vector3::Cross(s, e1);
  const float vv = Vector3::Dot(dir, q);
  if (vv < 0.0f || uu + vv > det) return false;
  const float inv = 1.0f / det;
  const float tt = Vector3::Dot(e2, q) * inv;
  if (!(tt >= 0.0f && tt < tBest)) return false;
  t = tt;
  u = uu * inv;
  v = vv * inv;
  return true;
}

// Normals go through the inverse transpose so that non-uniform scale keeps them
// perpendicular to the surface. `worldToLocal` is that inverse.
inline Vector3 NormalToWorld(const Matrix4x4& worldToLocal, Vector3 n) {
  return Vector3{worldToLocal.At(0, 0) * n.x + worldToLocal.At(1, 0) * n.y + worldToLocal.At(2, 0) * n.z,
                 worldToLocal.At(0, 1) * n.x + worldToLocal.At(1, 1) * n.y + worldToLocal.At(2, 1) * n.z,
                 worldToLocal.At(0, 2) * n.x + worldToLocal.At(1, 2) * n.y + worldToLocal.At(2, 2) * n.z}
      .Normalized();
}

}  // namespace engine::raymath
