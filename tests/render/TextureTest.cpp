#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// 4 x 2 texels with distinct red values: red = 10 * (x + 4 * y).
Texture Numbered(FilterMode filter, WrapMode wrap) {
  Image img(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) img.SetPixel(x, y, {static_cast<uint8_t>(10 * (x + 4 * y)), 0, 0, 255});
  return Texture(std::move(img), filter, wrap);
}

float Red(const Texture& t, float u, float v) { return std::round(t.Sample(u, v).r * 255.0f); }

}  // namespace

TEST(RenderTexture, PointSamplingPicksTheTexelUnderTheCoordinate) {
  const Texture t = Numbered(FilterMode::Point, WrapMode::Clamp);
  struct Case {
    float u, v, red;
  } cases[] = {
      {0.125f, 0.25f, 0}, {0.375f, 0.25f, 10}, {0.99f, 0.25f, 30}, {0.125f, 0.75f, 40},  // v = 0 is the bottom row
      {1.0f, 1.0f, 70},   {-2.0f, 0.25f, 0},   {5.0f, 0.75f, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(Red(t, c.u, c.v), c.red) << c.u << "," << c.v;
}

TEST(RenderTexture, BilinearIsExactAtTexelCentresAndAveragesBetween) {
  const Texture t = Numbered(FilterMode::Bilinear, WrapMode::Clamp);
  EXPECT_EQ(Red(t, 0.375f, 0.25f), 10);  // centre of texel (1, 0)
  EXPECT_EQ(Red(t, 0.5f, 0.25f), 15);    // between texels 1 and 2
  EXPECT_EQ(Red(t, 0.5f, 0.5f), 35);     // middle of texels (1..2, 0..1): (10 + 20 + 50 + 60) / 4
  EXPECT_EQ(Red(t, 0.0f, 0.25f), 0);     // clamped at the edge, no bleeding from the far side
}

TEST(RenderTexture, RepeatWrapsAndClampHolds) {
  const Texture repeat = Numbered(FilterMode::Bilinear, WrapMode::Repeat);
  EXPECT_EQ(Red(repeat, 1.375f, 0.25f), Red(repeat, 0.375f, 0.25f));
  EXPECT_EQ(Red(repeat, -0.625f, 0.25f), Red(repeat, 0.375f, 0.25f));
  // Half way between the last and the first texel of a row.
  EXPECT_EQ(Red(repeat, 0.0f, 0.25f), 15);
  const Texture clamp = Numbered(FilterMode::Bilinear, WrapMode::Clamp);
  EXPECT_EQ(Red(clamp, -0.625f, 0.25f), 0);
}

TEST(RenderTexture, OddCoordinatesNeverReadOutOfBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
      const Texture t = Numbered(filter, wrap);
      for (float u : {nan, inf, -inf, 3e9f, -3e9f}) {
        const Color c = t.Sample(u, u);
        EXPECT_TRUE(c.r >= 0 && c.r <= 1);
      }
    }
  EXPECT_EQ(Texture().Sample(0.5f, 0.5f), Color::Clear());
}

TEST(RenderTexture, RenderTargetReadBackCopiesTheColourBuffer) {
  RenderTarget rt(3, 2);
  rt.Clear({0, 1, 0, 1});
  rt.ColorImage().SetPixel(2, 1, {9, 8, 7, 6});
  Image out(1, 1);
  rt.ReadPixels(out);
  EXPECT_EQ(out, rt.ColorImage());
  // The colour is a texture another material can sample without a copy.
  EXPECT_EQ(&rt.ColorTexture()->GetImage(), &rt.ColorImage());
}
