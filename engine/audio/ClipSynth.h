#pragma once
// Small building blocks for the synthesised clips.
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"

namespace engine::synth {

constexpr float kRate = 44100.0f;

inline int Frames(float seconds) { return static_cast<int>(seconds * kRate); }

// Two-pole band-pass resonator: rings at `hz`, narrower as `q` grows. Unity gain at
// the centre.
class Resonator {
 public:
  Resonator(float hz, float q) {
    const float w = 2 * kPi * hz / kRate;
    const float r = 1 - w / (2 * q);
    m_A1 = 2 * r * std::cos(w);
    m_A2 = -r * r;
    m_Gain = 1 - r;
  }
  float operator()(float x) {
    const float y = m_Gain * x + m_A1 * m_Y1 + m_A2 * m_Y2;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
  }

 private:
  float m_A1, m_A2, m_Gain, m_Y1 = 0, m_Y2 = 0;
};

// One-pole low-pass.
class LowPass {
 public:
  explicit LowPass(float hz) { SetCutoff(hz); }
  void SetCutoff(float hz) { m_K = 1 - std::exp(-2 * kPi * hz / kRate); }
  float operator()(float x) { return m_Y += m_K * (x - m_Y); }

 private:
  float m_K = 0, m_Y = 0;
};

// Scales the loudest sample to `peak`.
inline void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

// Makes `s` (the loop plus `fade` extra samples) loop without a click: the extra tail
// is blended into the start, so the last sample leads straight into the first.
inline std::vector<float> FoldIntoLoop(const std::vector<float>& s, int fade) {
  const int n = static_cast<int>(s.size()) - fade;
  std::vector<float> out(s.begin(), s.begin() + n);
  for (int i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    out[i] = s[i] * t + s[n + i] * (1 - t);
  }
  return out;
}

// A sine with a few harmonics at `hz`, for chimes.
inline float Bell(float phase, float brightness) {
  return std::sin(phase) + brightness * 0.5f * std::sin(2 * phase) + brightness * 0.25f * std::sin(3 * phase);
}

}  // namespace engine::synth
