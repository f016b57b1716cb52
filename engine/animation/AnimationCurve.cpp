/*
 * Stores keyframes and reads a smooth value between them with cubic Hermite interpolation. The
 * constructor and the factory functions all insert through AddKey, which keeps m_Keys sorted by
 * finite, distinct times. Evaluate depends on that order for its binary search and for a nonzero
 * span between neighbouring keys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Keys may come in any order; of two with the same time the first one given stays, so the curve
// can end up with fewer keys than the list.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  m_Keys.reserve(keys.size());
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  AnimationCurve c;
  c.AddKey({timeStart, value, 0, 0});
  c.AddKey({timeEnd, value, 0, 0});
  return c;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero; the slope becomes 0 and the second AddKey is refused,
  // leaving a single key.
  float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  AnimationCurve c;
  c.AddKey({timeStart, valueStart, 0, slope});
  c.AddKey({timeEnd, valueEnd, slope, 0});
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  AnimationCurve c;
  c.AddKey({timeStart, valueStart, 0, 0});
  c.AddKey({timeEnd, valueEnd, 0, 0});
  return c;
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0.0f;
  const Keyframe& first = m_Keys.front();
  const Keyframe& last = m_Keys.back();
  // NaN falls through both comparisons; reading the first key keeps it off the output.
  if (!(time > first.time)) return first.value;
  if (time >= last.time) return last.value;

  // The early returns leave time strictly between the first and last keys, so next is neither
  // begin nor end and next - 1 is valid.
  auto next =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // An infinite tangent marks a step: the value holds until the next key, and infinity stays out
  // of the sums below.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // A NaN time compares false with everything and would break the sorted order.
  if (!std::isfinite(key.time)) {
    Log::Warning("AnimationCurve: a key time must be a finite number; the key was not added");
    return -1;
  }
  auto at =
      std::lower_bound(m_Keys.begin(), m_Keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (at != m_Keys.end() && at->time == key.time) {
    Log::Warning("AnimationCurve: a key already exists at time " + std::to_string(key.time));
    return -1;
  }
  at = m_Keys.insert(at, key);
  return static_cast<int>(at - m_Keys.begin());
}

// Takes its tangent from the neighbours: adding (1, 3) between (0, 0) and (2, 4) gives (4 - 0) /
// (2 - 0) = 2. An end key uses its one neighbour, a lone key stays flat, and the neighbours' own
// tangents are not updated.
int AnimationCurve::AddKey(float time, float value) {
  int index = AddKey(Keyframe{time, value, 0, 0});
  if (index < 0) return index;
  std::size_t i = static_cast<std::size_t>(index);
  const Keyframe& k = m_Keys[i];
  float slope = 0.0f;
  if (i > 0 && i + 1 < m_Keys.size()) {
    slope = (m_Keys[i + 1].value - m_Keys[i - 1].value) / (m_Keys[i + 1].time - m_Keys[i - 1].time);
  } else if (i > 0) {
    slope = (k.value - m_Keys[i - 1].value) / (k.time - m_Keys[i - 1].time);
  } else if (i + 1 < m_Keys.size()) {
    slope = (m_Keys[i + 1].value - k.value) / (m_Keys[i + 1].time - k.time);
  }
  m_Keys[i].inTangent = m_Keys[i].outTangent = slope;
  return index;
}

// Later keys move down one place, so indices returned by AddKey earlier may no longer match.
void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_Keys.size()) {
    Log::Warning("AnimationCurve: no key at index " + std::to_string(index) + " to remove");
    return;
  }
  m_Keys.erase(m_Keys.begin() + index);
}

}  // namespace engine
