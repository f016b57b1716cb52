/*
 * Supplies component-wise arithmetic in small structs passed by value, much of it usable at
 * compile time. The types convert into each other: a Vector2 widens to a Vector3, a Vector3 plus w
 * makes a Vector4, and XY and XYZ drop the last component again. Equality compares components
 * exactly, with no tolerance. The scalar helpers at the end follow the same clamped and unclamped
 * split as the Vector3 interpolation.
 */
#pragma once
// Small value types for positions, directions and colours. Conventions follow the
// phone engines the game was laid out for: y up, left-handed, angles in degrees
// at the API surface.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Converts degrees for std::sin and std::cos, which take radians: 90 becomes about 1.5708.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Holds the result between the ends: from {0, 0} to {10, 20}, a t of 1.5 gives {10, 20}.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed where a Vector3 is expected and lands at z = 0.
  constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  // There is no range check: an index other than 0 or 1 selects z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when lengths are only compared: {3, 4, 0} gives 25, where Length gives
  // 5.
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float l = Length();
    // A vector too short to have a usable direction becomes zero instead of being divided by
    // almost nothing, so callers must expect a zero result.
    return l > 1e-12f ? *this / l : Vector3{};
  }
  constexpr Vector2 XY() const { return {x, y}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // Order matters, as swapping the arguments negates the result; Right crossed with Up gives
    // Forward.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // Values of t outside 0..1 extrapolate: from 0 to 10, a t of 1.5 gives 15.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float l = v.Length();
    // Only shortens: {3, 4, 0} limited to 2.5 is scaled by 0.5 to {1.5, 2, 0}. The l > 0 test
    // keeps a zero vector out of the division.
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
  }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vector3 XYZ() const { return {x, y, z}; }
  constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Finds where v lies between a and b, so 15 between 10 and 20 gives 0.5, as it does between 20 and
// 10. Equal ends give 0 rather than a division by zero.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? std::clamp((v - a) / (b - a), 0.0f, 1.0f) : 0.0f;
}
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rounds halves to the nearest even integer, the rounding the game's formulas assume.
inline int RoundToEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace engine
