#include <gtest/gtest.h>

#include <vector>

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
