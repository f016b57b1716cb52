#pragma once
// A curve of keyframes evaluated with cubic Hermite segments, like the editor curves
// of the phone engines: tangents are slopes (value per unit time), times outside the
// key range read the nearest end key, and an infinite tangent holds a step.
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; they are sorted by time. Keys at a time already taken,
  // or at a time that is not finite, are dropped with a warning.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A flat line at `value` from timeStart to timeEnd.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // A straight line; the defaults give the identity curve (0,0) -> (1,1).
  static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
  // Flat at both ends (smoothstep between the two keys).
  static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);

  // Never allocates: safe for per-frame use. An empty curve reads 0.
  float Evaluate(float time) const;

  // Inserts in time order and returns the new key's index, or -1 (with a warning) when a
  // key already sits at that time or the time is not finite.
  int AddKey(const Keyframe& key);
  // A key whose tangents follow its neighbours (flat when it is alone).
  int AddKey(float time, float value);
  void RemoveKey(int index);
  void Clear() { m_Keys.clear(); }

  const std::vector<Keyframe>& keys() const { return m_Keys; }
  std::size_t length() const { return m_Keys.size(); }
  const Keyframe& operator[](std::size_t i) const { return m_Keys[i]; }

 private:
  std::vector<Keyframe> m_Keys;
};

}  // namespace engine
