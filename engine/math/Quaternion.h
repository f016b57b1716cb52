/*
 * Represents rotations as quaternions and converts them from and to axis-angle, Euler angles and a
 * view direction. Rotating a vector, Inverse and Angle assume unit length, so the interpolation
 * and LookRotation normalise their results. A product a * b applies b first, the order that Euler
 * and the parent chain of a transform build on.
 */
#pragma once
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Expands q * v * inverse(q) into two cross products; the shortcut holds for a unit quaternion.
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr bool operator==(const Quaternion&) const = default;

  Quaternion Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A near-zero length has no direction to keep, so identity replaces a division that would give
    // NaN or infinity.
    return l > 1e-12f ? Quaternion{x / l, y / l, z / l, w / l} : Identity();
  }
  // This is the conjugate, which equals the inverse only at unit length.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // A quaternion carries half the angle: 90 degrees about y is about (0, 0.707, 0, 0.707), which
    // turns +z to +x.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Rotates about z, then x, then y: the Euler order of the engines the scenes were authored for.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  Vector3 EulerAngles() const;
  // The rotation that turns +z to `forward` and +y as near `up` as it can.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Normalised linear interpolation along the shorter arc.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation, so b is negated when it lies on the far side. Halfway
    // between q and -q this gives q; without it the sum would be zero.
    float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                      a.w + (s * b.w - a.w) * t}
        .Normalized();
  }
  static float Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q alike, and the cap keeps rounding from pushing acos out
    // of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
  }
};

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // When forward is parallel to up their cross product vanishes, so the x axis stands in for up.
  if (r.SqrLength() < 1e-12f) r = Vector3::Cross({1, 0, 0}, f).Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to a quaternion.
  float m00 = r.x, m11 = u.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves for a component that is not small and divides by four times it, so s stays
  // well away from zero. For identity the trace is 3, s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    // Facing -z with y up gives a trace of -1 and m11 = 1, so s is 4 and the result is (0, 1, 0,
    // 0), a half turn about y.
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

inline Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can carry the sine just past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Within about 0.8 degrees of straight up or down, y and z turn about the same line, so the
  // other branch sets z to 0 and gives y the whole turn: (90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  auto wrap = [](float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  // Since asin limits x to -90 to 90 before wrapping, the angles can differ from those put in
  // while the rotation is the same: (120, 0, 0) reads back as (60, 180, 180).
  return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

}  // namespace engine
