#pragma once
// The value-type operations the concrete interpolators are built from.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace TandryPackages::Tech::InterpolationFunctions {

inline float LerpFloat(const float& a, const float& b, float t) { return engine::Lerp(a, b, t); }
inline float SumFloat(const float& v, const float& offset) { return v + offset; }
inline float DistanceFloat(const float& a, const float& b) { return std::fabs(a - b); }

inline engine::Vector3 LerpVector(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return engine::Vector3::Lerp(a, b, t);
}
inline engine::Vector3 SumVector(const engine::Vector3& v, const engine::Vector3& offset) { return v + offset; }
inline float DistanceVector(const engine::Vector3& a, const engine::Vector3& b) {
  return engine::Vector3::Distance(a, b);
}

inline engine::Quaternion LerpRotation(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
  return engine::Quaternion::Lerp(a, b, t);
}
inline float AngleRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
  return engine::Quaternion::Angle(a, b);
}

// Eases in and out with zero speed and zero acceleration at both ends.
inline float Smootherstep(float x) { return x * x * x * (x * (6 * x - 15) + 10); }

}  // namespace TandryPackages::Tech::InterpolationFunctions
