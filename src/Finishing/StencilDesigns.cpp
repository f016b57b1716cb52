#include "Finishing/StencilDesigns.h"

#include <algorithm>
#include <cmath>

namespace {
using engine::Vector2;

float Fract(float x) { return x - std::floor(x); }

// Signed distance (negative inside) to a five-pointed star of outer radius r, its inner
// corners at rf * r, point up.
float StarDistance(Vector2 p, float r, float rf) {
  const Vector2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
  p.x = std::abs(p.x);
  const float d1 = std::max(k1.x * p.x + k1.y * p.y, 0.0f);
  p = {p.x - 2 * d1 * k1.x, p.y - 2 * d1 * k1.y};
  const float d2 = std::max(k2.x * p.x + k2.y * p.y, 0.0f);
  p = {p.x - 2 * d2 * k2.x, p.y - 2 * d2 * k2.y};
  p.x = std::abs(p.x);
  p.y -= r;
  const Vector2 ba{rf * -k1.y - 0, rf * k1.x - 1};
  const float h = std::clamp((p.x * ba.x + p.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, r);
  const float dx = p.x - ba.x * h, dy = p.y - ba.y * h;
  const float side = p.y * ba.x - p.x * ba.y;
  return std::sqrt(dx * dx + dy * dy) * (side < 0 ? -1.0f : 1.0f);
}

// Distance to the pattern's edge in cells (negative inside) at cell coordinates c, where a
// cell is `cellPx` pixels square; the pictures are 8 cells around and 4 along.
float PatternDistance(EStencilPattern pattern, Vector2 c) {
  switch (pattern) {
    case EStencilPattern::STRIPES: {
      // Bands climbing around the piece, half a cell wide, one per cell.
      const float f = Fract(c.x + 0.5f * c.y);
      return (std::abs(f - 0.5f) - 0.22f) * 0.894f;  // 0.894: across the slant
    }
    case EStencilPattern::DOTS: {
      // Rows of dots, every other row shifted by half a cell.
      const float shift = static_cast<int>(std::floor(c.y)) % 2 == 0 ? 0.0f : 0.5f;
      const float x = Fract(c.x + shift) - 0.5f, y = Fract(c.y) - 0.5f;
      return std::sqrt(x * x + y * y) - 0.28f;
    }
    case EStencilPattern::ZIGZAG: {
      // One zigzag line per cell row.
      const float t = Fract(c.x);
      const float mid = 0.5f + 0.3f * (std::abs(t - 0.5f) * 4 - 1);
      return (std::abs(Fract(c.y) - mid) - 0.13f) * 0.64f;  // 0.64: across the slope
    }
    case EStencilPattern::DIAMONDS: {
      const float x = std::abs(Fract(c.x) - 0.5f), y = std::abs(Fract(c.y) - 0.5f);
      return (x + y - 0.36f) * 0.707f;
    }
    case EStencilPattern::STARS: {
      const float shift = static_cast<int>(std::floor(c.y)) % 2 == 0 ? 0.0f : 0.5f;
      // The star's centre sits a little low in its cell so its points fit.
      return StarDistance({Fract(c.x + shift) - 0.5f, Fract(c.y) - 0.53f}, 0.4f, 0.45f);
    }
    case EStencilPattern::WAVES: {
      const float wave = 0.5f + 0.18f * std::sin(2 * 3.14159265f * c.x);
      return std::abs(Fract(c.y) - wave) - 0.12f;
    }
  }
  return 1;
}
}  // namespace

const std::vector<StencilDesign>& StencilDesigns() {
  static const std::vector<StencilDesign> designs = {
      {"StencilStripes", EStencilPattern::STRIPES, {250, 246, 236, 255}, {1, 1, 0, 0}, true, 3000},
      {"StencilDots", EStencilPattern::DOTS, {250, 246, 236, 255}, {1, 1, 0, 0}, true, 3000},
      {"StencilZigzag", EStencilPattern::ZIGZAG, {34, 26, 22, 255}, {1, 1, 0, 0}, false, 3000},
      {"StencilDiamonds", EStencilPattern::DIAMONDS, {246, 196, 58, 255}, {1, 1, 0, 0}, false, 3000},
      {"StencilStars", EStencilPattern::STARS, {250, 246, 236, 255}, {1, 1, 0, 0}, false, 5000},
      {"StencilWaves", EStencilPattern::WAVES, {26, 44, 92, 255}, {1, 1, 0, 0}, false, 5000},
  };
  return designs;
}

engine::Image MakeStencilDesign(const StencilDesign& design, int width, int height) {
  engine::Image img(std::max(width, 1), std::max(height, 1));
  constexpr float kCellsAround = 8, kCellsAlong = 4;
  const float cellPx = static_cast<float>(img.Width()) / kCellsAround;
  for (int y = 0; y < img.Height(); ++y) {
    engine::Color32* row = img.Row(y);
    for (int x = 0; x < img.Width(); ++x) {
      const Vector2 c{(static_cast<float>(x) + 0.5f) / static_cast<float>(img.Width()) * kCellsAround,
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(img.Height()) * kCellsAlong};
      const float cover = std::clamp(0.5f - PatternDistance(design.pattern, c) * cellPx, 0.0f, 1.0f);
      engine::Color32 px = design.color;
      px.a = static_cast<uint8_t>(std::lround(cover * static_cast<float>(design.color.a)));
      if (px.a == 0) px = {0, 0, 0, 0};
      row[x] = px;
    }
  }
  return img;
}
