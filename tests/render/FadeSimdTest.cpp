#include <gtest/gtest.h>

#include <vector>

#include "EverySimdTarget.h"
#include "engine/render/FadeSimd.h"
#include "engine/render/PixelBlend.h"

using namespace engine;

// The vector paths must give the very bytes and bits of the one-pixel code, for runs
// whose length is not a multiple of any vector width, in every instruction set, and leave
// the pixels past the run alone.
TEST(FadeSimd, BlendRowMatchesBlendOverPixelByPixel) {
  const Color colors[] = {{0.2f, 0.9f, 0.4f, 0.28f}, {1, 0.5f, 0, 0.78f},      {0.3f, 0.3f, 0.3f, 0.999f},
                          {1.5f, -0.2f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f, 1.0f}, {0.1f, 0.2f, 0.3f, 0.0f}};
  ForEverySimdTarget([&] {
    for (const Color& c : colors)
      for (int count : {1, 5, 16, 37, 100}) {
        std::vector<Color32> row(static_cast<size_t>(count) + 20), expected;
        for (size_t i = 0; i < row.size(); ++i)
          row[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i * 5), static_cast<uint8_t>(i * 31),
                    static_cast<uint8_t>(i * 13 + 100)};
        expected = row;
        for (int i = 0; i < count; ++i) BlendOver(expected[static_cast<size_t>(i) + 3], c);
        BlendRow(row.data() + 3, count, c);
        for (size_t i = 0; i < row.size(); ++i)
          EXPECT_EQ(row[i], expected[i]) << "alpha " << c.a << ", " << count << " pixels, pixel " << i;
      }
  });
}
