// Writing a batch of shaded opaque fragments a vector at a time gives the bytes PackColor
// gives one pixel at a time, in fragment order, however the batch's runs fall: whole
// vectors of one run, short runs of small triangles, runs against either edge of a row,
// pixels met twice and a tail shorter than a vector.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "EverySimdTarget.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RasterSpan.h"

namespace {
using namespace engine;

constexpr int kW = 40, kH = 12;

// Pixels in fragment order.
using Layout = std::vector<std::pair<int, int>>;

// Runs of the given lengths along successive rows from `x` (a narrow triangle's rows).
Layout Runs(std::initializer_list<int> lengths, int x, int y) {
  Layout l;
  for (const int n : lengths) {
    for (int k = 0; k < n; ++k) l.push_back({x + k, y});
    ++y;
  }
  return l;
}

Layout Concat(Layout a, const Layout& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WriteColors, MatchesPackColorPixelByPixel) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float channels[] = {0.0f, 1.0f, 0.3f, 1.7f, -0.2f, nan, 0.66f, 0.5f / 255.0f};
  Layout along, gaps, again, columns;
  for (int i = 0; i < 37; ++i) along.push_back({1 + i, 3});
  for (int i = 0; i < 19; ++i) gaps.push_back({2 * i, 5});
  for (int i = 0; i < 21; ++i) again.push_back({7 + i % 3, 4});
  for (int i = 0; i < 11; ++i) columns.push_back({kW - 1, i});
  const std::pair<const char*, Layout> layouts[] = {
      {"one run", along},
      {"gaps", gaps},
      {"a few pixels again and again", again},
      {"a column", columns},
      {"small triangle", Runs({1, 2, 3, 5, 3, 2, 1, 4, 6, 2}, 12, 1)},
      {"against the left edge", Runs({3, 7, 2, 9, 1, 5}, 0, 2)},
      {"against the right edge", Runs({3, 7, 2, 9, 1, 5}, kW - 9, 2)},
      {"whole rows", Runs({kW, kW, kW}, 0, 6)},
      {"overlapping triangles", Concat(Runs({4, 6, 5, 3}, 10, 2), Runs({5, 2, 7, 3}, 12, 3))},
  };
  std::mt19937 rng(7);
  for (const auto& [name, layout] : layouts) {
    SCOPED_TRACE(name);
    ASSERT_LE(layout.size(), static_cast<size_t>(FragmentBatch::kCapacity));
    Image background(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        background.Row(y)[x] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                static_cast<uint8_t>(rng())};
    FragmentBatch batch;
    ColorBatch colors;
    Image expected = background;
    const int count = static_cast<int>(layout.size());
    for (int i = 0; i < count; ++i) {
      batch.x[i] = layout[static_cast<size_t>(i)].first;
      batch.y[i] = layout[static_cast<size_t>(i)].second;
      colors.r[i] = channels[rng() % std::size(channels)];
      colors.g[i] = channels[rng() % std::size(channels)];
      colors.b[i] = channels[rng() % std::size(channels)];
      colors.a[i] = channels[rng() % std::size(channels)];
      expected.Row(batch.y[i])[batch.x[i]] = PackColor({colors.r[i], colors.g[i], colors.b[i], colors.a[i]});
    }
    // Lanes past the count hold what a previous batch left: never written.
    for (int i = count; i < FragmentBatch::kPadded; ++i) batch.x[i] = batch.y[i] = 0;
    ForEverySimdTarget([&] {
      Image actual = background;
      WriteColors(batch, colors, count, actual);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(expected.Row(y)[x], actual.Row(y)[x]) << x << "," << y;
    });
  }
}

}  // namespace
