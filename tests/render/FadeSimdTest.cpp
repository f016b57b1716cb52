#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/FadeSimd.h"
#include "engine/render/PixelBlend.h"

using namespace engine;

// The vector paths must give the very bytes and bits of the one-pixel code, for runs
// whose length is not a multiple of any vector width.
TEST(FadeSimd, BlendRowMatchesBlendOverPixelByPixel) {
  const Color colors[] = {{0.2f, 0.9f, 0.4f, 0.28f}, {1, 0.5f, 0, 0.78f},      {0.3f, 0.3f, 0.3f, 0.999f},
                          {1.5f, -0.2f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f, 1.0f}, {0.1f, 0.2f, 0.3f, 0.0f}};
  for (const Color& c : colors) {
    std::vector<Color32> row(37), expected;
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i * 5), static_cast<uint8_t>(i * 31),
                static_cast<uint8_t>(i * 13 + 100)};
    expected = row;
    for (Color32& p : expected) BlendOver(p, c);
    BlendRow(row.data(), static_cast<int>(row.size()), c);
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i], expected[i]) << "alpha " << c.a << " pixel " << i;
  }
}

TEST(FadeSimd, RoundedBoxFadeRowMatchesTheDistanceOnePixelAtATime) {
  struct Case {
    float cx, py, hx, hy, r, soft;
  } cases[] = {{20.5f, 3.25f, 12, 6, 4, 9}, {0, -7.5f, 30, 8, 8, 21}, {15, 0, 3, 3, 0, 1}, {-4, 40, 10, 10, 2, 5}};
  for (const Case& c : cases) {
    const int first = -3, count = 41;
    float got[count + 16];
    const float invSoft = 1.0f / c.soft;
    RoundedBoxFadeRow(got, first, count, c.cx, c.py, c.hx, c.hy, c.r, invSoft);
    for (int i = 0; i < count; ++i) {
      const float d = RoundedBoxDistance(static_cast<float>(first + i) + 0.5f - c.cx, c.py, c.hx, c.hy, c.r);
      float t = std::clamp(0.5f - d * invSoft, 0.0f, 1.0f);
      const float expected = t <= 0 ? 0.0f : t * t * (3.0f - 2.0f * t);
      EXPECT_EQ(got[i], expected) << "pixel " << i << " of the case at " << c.cx;
    }
  }
}
