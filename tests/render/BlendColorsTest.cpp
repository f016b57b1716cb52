// Compositing a batch of shaded fragments a vector at a time gives the bytes BlendOver
// gives one pixel at a time, in fragment order, whatever the alpha and the layout, on every
// instruction set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "EverySimdTarget.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RasterSpan.h"

namespace {
using namespace engine;

TEST(BlendColors, MatchesBlendOverPixelByPixel) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float alphas[] = {0.0f, 1.0f, 0.5f, 1e-7f, 0.999f, 1.5f, -0.25f, nan, 0.25f, 0.75f};
  const float channels[] = {0.0f, 1.0f, 0.3f, 1.7f, -0.2f, nan, 0.66f};
  struct Layout {
    const char* name;
    int stride;  // x step between fragments; 0 repeats one pixel
    bool rowBreaks;
  };
  const Layout layouts[] = {
      {"one run", 1, false}, {"gaps", 2, false}, {"one pixel again and again", 0, false}, {"across rows", 1, true}};
  std::mt19937 rng(99);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    Image expected(64, 8), background(64, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 64; ++x) {
        const Color32 c{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                        static_cast<uint8_t>(rng())};
        expected.Row(y)[x] = background.Row(y)[x] = c;
      }
    FragmentBatch batch;
    ColorBatch colors;
    const int count = 45;
    for (int i = 0; i < count; ++i) {
      batch.x[i] = layout.rowBreaks ? (i * 7) % 60 : 3 + (i * layout.stride) % 60;
      batch.y[i] = layout.rowBreaks ? (i * 7) / 60 + 1 : 2;
      colors.r[i] = channels[rng() % std::size(channels)];
      colors.g[i] = channels[rng() % std::size(channels)];
      colors.b[i] = channels[rng() % std::size(channels)];
      colors.a[i] = alphas[i % std::size(alphas)];
      BlendOver(expected.Row(batch.y[i])[batch.x[i]], {colors.r[i], colors.g[i], colors.b[i], colors.a[i]});
    }
    ForEverySimdTarget([&] {
      Image actual = background;
      BlendColors(batch, colors, count, actual);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(expected.Row(y)[x], actual.Row(y)[x]) << x << "," << y;
    });
  }
}

}  // namespace
