/*
 * Pins down how a Texture turns a coordinate into a colour: which texel Point picks, how Bilinear
 * weighs neighbours, and what Clamp and Repeat do outside 0 to 1. Small numbered images let the
 * expected values be worked out by hand. The last test then takes Texture::Sample as the reference
 * for SampleTimesColorBatch, which has to agree with it bit for bit on every SIMD target. One test
 * covers RenderTarget, whose colour buffer is itself a texture's image.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "EverySimdTarget.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSimd.h"

using namespace engine;

namespace {

// 4 x 2 texels with distinct red values: red = 10 * (x + 4 * y).
Texture Numbered(FilterMode filter, WrapMode wrap) {
  Image img(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) img.SetPixel(x, y, {static_cast<uint8_t>(10 * (x + 4 * y)), 0, 0, 255});
  return Texture(std::move(img), filter, wrap);
}

// Scales the sampled red back to byte units and rounds, so small float errors vanish and tests can
// compare with whole numbers.
float Red(const Texture& t, float u, float v) { return std::round(t.Sample(u, v).r * 255.0f); }

}  // namespace

TEST(RenderTexture, PointSamplingPicksTheTexelUnderTheCoordinate) {
  const Texture t = Numbered(FilterMode::Point, WrapMode::Clamp);
  // With 4 columns, u = 0.99 gives 3.96 and so column 3, red 30. At u = v = 1 the product is one
  // past the last texel and has to be held at (3, 1): 10 * (3 + 4) = 70.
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
  // Texel centres lie half a texel in: 0.5 * 4 - 0.5 = 1.5, so texels 1 and 2 weigh the same and
  // (10 + 20) / 2 = 15.
  EXPECT_EQ(Red(t, 0.5f, 0.25f), 15);    // between texels 1 and 2
  EXPECT_EQ(Red(t, 0.5f, 0.5f), 35);     // middle of texels (1..2, 0..1): (10 + 20 + 50 + 60) / 4
  EXPECT_EQ(Red(t, 0.0f, 0.25f), 0);     // clamped at the edge, no bleeding from the far side
}

TEST(RenderTexture, RepeatWrapsAndClampHolds) {
  const Texture repeat = Numbered(FilterMode::Bilinear, WrapMode::Repeat);
  // 1.375 and -0.625 are a whole turn either side of 0.375, and all three are exact floats, so the
  // wrapped results have to be equal.
  EXPECT_EQ(Red(repeat, 1.375f, 0.25f), Red(repeat, 0.375f, 0.25f));
  EXPECT_EQ(Red(repeat, -0.625f, 0.25f), Red(repeat, 0.375f, 0.25f));
  // Half way between the last and the first texel of a row.
  EXPECT_EQ(Red(repeat, 0.0f, 0.25f), 15);
  const Texture clamp = Numbered(FilterMode::Bilinear, WrapMode::Clamp);
  // The same u that wraps to texel 1 under Repeat is held at the left edge here, where red is 0.
  EXPECT_EQ(Red(clamp, -0.625f, 0.25f), 0);
}

TEST(RenderTexture, OddCoordinatesNeverReadOutOfBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
      const Texture t = Numbered(filter, wrap);
      // 3e9 is past the range of a 32-bit int even before scaling by the width, so these values
      // have to be brought into range before they become texel indices.
      for (float u : {nan, inf, -inf, 3e9f, -3e9f}) {
        const Color c = t.Sample(u, u);
        // A NaN result fails both comparisons, so this also catches NaN leaking into the colour.
        EXPECT_TRUE(c.r >= 0 && c.r <= 1);
      }
    }
  // A default texture has no texel to read and samples as clear.
  EXPECT_EQ(Texture().Sample(0.5f, 0.5f), Color::Clear());
}

TEST(RenderTexture, RenderTargetReadBackCopiesTheColourBuffer) {
  RenderTarget rt(3, 2);
  rt.Clear({0, 1, 0, 1});
  rt.ColorImage().SetPixel(2, 1, {9, 8, 7, 6});
  // Starts at another size, so ReadPixels has to adjust the size as well as copy the pixels.
  Image out(1, 1);
  rt.ReadPixels(out);
  EXPECT_EQ(out, rt.ColorImage());
  // The colour is a texture another material can sample without a copy.
  EXPECT_EQ(&rt.ColorTexture()->GetImage(), &rt.ColorImage());
}

// Sampling a batch of fragments in vectors must give Sample's bits in every lane, on every
// instruction set: 1x1, odd and empty textures, both filters and wraps, edges, texel
// centres, seams and odd coordinates (negative, huge, NaN, infinite).
TEST(RenderTexture, BatchSamplingGivesSamplesBits) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  std::vector<float> us, vs;
  for (int i = 0; i <= 24; ++i)
    for (int j = 0; j <= 4; ++j) {
      // u runs from -0.2 to 1.2, past both edges; v does too, with a small shift per column so
      // that rows are met at many different fractions.
      us.push_back(-0.2f + 1.4f * static_cast<float>(i) / 24);
      vs.push_back(-0.2f + 1.4f * static_cast<float>(j) / 4 + 0.01f * static_cast<float>(i));
    }
  const float special[][2] = {{0, 0},       {1, 1},       {-1e-10f, 0.9999999f}, {2.7f, -3.1f}, {1e9f, -3e7f},
                              {kNaN, 0.4f}, {0.4f, kNaN}, {kInf, -kInf},         {-1, 2},       {0.5f, 0.5f}};
  for (const auto& uv : special) us.push_back(uv[0]), vs.push_back(uv[1]);
  // 25 * 5 grid points and 10 special ones make 135, which leaves a partial vector at 4, 8 or 16
  // lanes.
  const int n = static_cast<int>(us.size());
  const int sizes[][2] = {{1, 1}, {7, 5}, {2, 3}, {0, 0}};
  for (const auto& size : sizes)
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
      for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
        Texture t(Image(size[0], size[1]), filter, wrap);
        // Each channel has its own formula, so swapped channels or texels show up. The casts may
        // wrap: blue at (6, 4) is 264 and is stored as 8.
        for (int y = 0; y < size[1]; ++y)
          for (int x = 0; x < size[0]; ++x)
            t.GetImage().Row(y)[x] = {static_cast<uint8_t>(x * 37 + 3), static_cast<uint8_t>(y * 51 + x),
                                      static_cast<uint8_t>(x * y * 11), static_cast<uint8_t>(255 - x * 29 - y * 7)};
        SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " filter " << static_cast<int>(filter)
                                          << " wrap " << static_cast<int>(wrap));
        ForEverySimdTarget([&] {
          // Through the shaders' entry, with a white tint and white vertices: Sample times 1.
          auto batch = std::make_unique<FragmentBatch>();
          auto colors = std::make_unique<ColorBatch>();
          batch->count = n;
          for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            batch->u[i] = us[k], batch->v[i] = vs[k];
            batch->r[i] = batch->g[i] = batch->b[i] = batch->a[i] = 1.0f;
          }
          // Multiplying by 1 is exact in floating point, so the product can be held to Sample's
          // very bits.
          SampleTimesColorBatch(&t, Color::White(), *batch, *colors);
          const float *r = colors->r, *g = colors->g, *b = colors->b, *a = colors->a;
          for (int i = 0; i < n; ++i) {
            const Color want = t.Sample(us[static_cast<size_t>(i)], vs[static_cast<size_t>(i)]);
            const size_t k = static_cast<size_t>(i);
            // Comparing bits tells 0 from -0, which == would not.
            EXPECT_TRUE(std::bit_cast<uint32_t>(r[k]) == std::bit_cast<uint32_t>(want.r) &&
                        std::bit_cast<uint32_t>(g[k]) == std::bit_cast<uint32_t>(want.g) &&
                        std::bit_cast<uint32_t>(b[k]) == std::bit_cast<uint32_t>(want.b) &&
                        std::bit_cast<uint32_t>(a[k]) == std::bit_cast<uint32_t>(want.a))
                << "uv " << us[k] << "," << vs[k] << ": " << r[k] << " " << g[k] << " " << b[k] << " " << a[k] << " vs "
                << want.r << " " << want.g << " " << want.b << " " << want.a;
          }
        });
      }
}
