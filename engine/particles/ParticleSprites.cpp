#include "engine/particles/ParticleSprites.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSize = 32;

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Image MakeRound() {
  Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = 1.0f - SmoothStep(0.55f, 1.0f, r);
      img.SetPixel(x, y, Color32::From({1, 1, 1, a}));
    }
  return img;
}

// A curled shaving: a thin crescent, lighter along its inner edge and darker at the tips,
// with a ragged outer edge so a shower of them does not look stamped.
Image MakeChip() {
  Image img(kSize, kSize);
  Random wobble(7);
  float edge[kSize];
  for (float& e : edge) e = wobble.Range(-0.05f, 0.05f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float py = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      // Distance from a circle centred below the picture gives the curl.
      const float cx = px, cy = py + 0.9f;
      const float r = std::sqrt(cx * cx + cy * cy);
      const float along = std::atan2(cx, cy) / 0.95f;  // -1..1 from tip to tip
      const int column = std::clamp(static_cast<int>((along * 0.5f + 0.5f) * kSize), 0, kSize - 1);
      const float halfWidth = 0.22f * (1 - along * along) + edge[column];
      const float across = std::fabs(r - 1.05f);
      float a = 1.0f - SmoothStep(halfWidth - 0.06f, halfWidth + 0.02f, across);
      a *= 1.0f - SmoothStep(0.85f, 1.0f, std::fabs(along));
      const float shade = 0.78f + 0.22f * std::clamp((1.05f - r) / 0.22f + 0.5f, 0.0f, 1.0f);
      const float tips = 1.0f - 0.15f * along * along;
      img.SetPixel(x, y, Color32::From({shade * tips, shade * tips, shade * tips, std::max(a, 0.0f)}));
    }
  return img;
}

}  // namespace

const std::shared_ptr<Texture>& ParticleSpriteTexture(ParticleSprite sprite) {
  static const std::shared_ptr<Texture> round = std::make_shared<Texture>(MakeRound());
  static const std::shared_ptr<Texture> chip = std::make_shared<Texture>(MakeChip());
  return sprite == ParticleSprite::Chip ? chip : round;
}

}  // namespace engine
