#pragma once
// The blend of one paint stamp's row, several pixels at a time: built for every instruction
// set Highway knows and picked at run time. Integer arithmetic, and divisions as multiplies
// by reciprocals that are exact for these sizes, so the bytes are those of the one-pixel
// formula on every machine.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/math/Color.h"

// Straight-alpha "over" of colour s with coverage a (1..255) onto d, rounded to nearest:
// the destination keeps da * (255 - a) / 255 of the weight and each channel is the
// weighted mean. Onto a clear pixel this gives s with alpha a, onto an opaque one alpha 255.
inline engine::Color32 StampOver(engine::Color32 d, engine::Color32 s, int a) {
  const int wd = d.a * (255 - a) / 255;
  const int outA = a + wd;
  const int half = outA / 2;
  auto mix = [&](int sc, int dc) { return static_cast<uint8_t>((sc * a + dc * wd + half) / outA); };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(outA)};
}

// 1 / d for d in 1..255, one float step above its rounding, so always a hair above the true
// value: for the sums a stamp divides (n < 256 * d) the product n * k[d], truncated, is
// exactly n / d. Index 0 is unused.
inline constexpr std::array<float, 256> kStampReciprocals = [] {
  std::array<float, 256> k{};
  for (int d = 1; d < 256; ++d)
    k[static_cast<size_t>(d)] = std::bit_cast<float>(std::bit_cast<uint32_t>(1.0f / static_cast<float>(d)) + 1);
  return k;
}();

// Where one row of a stamp reads its sprite: the sprite's row (`width` pixels), and for each
// stamp column the sprite column (-1: off the sprite); the stamp's alpha scales the sprite's.
struct StampRowSource {
  const engine::Color32* spriteRow;
  const int32_t* spriteX;
  uint8_t alpha;
  int width;
};

// The coverage of stamp column i (0..255): sprite alpha * stamp alpha / 255, floored.
inline int StampCoverage(const StampRowSource& src, int i) {
  const int32_t x = src.spriteX[i];
  return x < 0 ? 0 : src.spriteRow[x].a * src.alpha / 255;
}

// row[i] = StampOver(row[i], tint, StampCoverage(src, i)) for each i in [0, count) whose
// coverage is not 0; the tint's own alpha is not read.
void StampSpriteRow(engine::Color32* row, const StampRowSource& src, int count, engine::Color32 tint);

// The reciprocal the vector blend on this processor multiplies by for each divisor d in
// 1..255 (index 0 is d = 1): like kStampReciprocals, just above 1 / d.
std::array<float, 256> StampBlendReciprocals();
