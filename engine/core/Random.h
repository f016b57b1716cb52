#pragma once
// Seeded random source. The same seed gives the same sequence on every machine:
// values are derived from the raw generator output, not from library distributions.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : m_Gen(seed) {}
  void Seed(uint64_t seed) { m_Gen.seed(seed); }
  // Uniform in [0, 1).
  float Value01() { return static_cast<float>((m_Gen() >> 40) * (1.0 / 16777216.0)); }
  // Uniform in [0, 1], like the phone engines' value.
  float Value() { return static_cast<float>((m_Gen() >> 40) * (1.0 / 16777215.0)); }
  // Uniform float in [min, max].
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // Uniform int in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(m_Gen() % span));
  }
  uint64_t Next() { return m_Gen(); }

  // The game's shared source, seeded from --seed at start-up.
  static Random& Global() {
    static Random r(12345);
    return r;
  }

 private:
  std::mt19937_64 m_Gen;
};

}  // namespace engine
