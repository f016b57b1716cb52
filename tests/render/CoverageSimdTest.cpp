#include <gtest/gtest.h>

#include <vector>

#include "EverySimdTarget.h"
#include "PixelDiff.h"
#include "ScalarDraw2D.h"
#include "engine/render/CoverageSimd.h"
#include "engine/render/Draw2D.h"
#include "engine/render/PixelBlend.h"
#include "engine/ui/SoftShadow.h"

using namespace engine;

namespace {

// The name serves only the failure messages. The radius may be more than the rectangle can hold:
// the pill asks for 100 on a side of 14.6.
struct Shape {
  const char* name;
  Rect rect;
  float radius;
};

// Sub-pixel places, radii from none to more than half a side, clipping at each screen
// edge, tiny and huge shapes.
const Shape kShapes[] = {
    {"panel", {6.3f, 5.7f, 51.4f, 37.2f}, 9.5f},
    {"square corners", {10.5f, 8.25f, 40, 30}, 0},
    {"pill", {4.1f, 20.2f, 58, 14.6f}, 100},
    {"circle", {20.6f, 11.4f, 25, 25}, 12.5f},
    {"tall with round ends", {25.2f, 3.6f, 14.3f, 44}, 7.15f},
    {"off the left", {-13.7f, 9.1f, 40, 30}, 11},
    {"off the right", {41.2f, 9.1f, 40, 30}, 11},
    {"off the bottom", {12.2f, -15.3f, 40, 30}, 7},
    {"off the top", {12.2f, 36.6f, 40, 30}, 7},
    {"over every edge", {-20.5f, -18.5f, 110, 95}, 30},
    {"tiny", {30.3f, 20.8f, 0.6f, 1.4f}, 0.4f},
    {"thin", {3.5f, 26.3f, 60, 0.9f}, 2},
    {"huge", {-4000.5f, -3000.25f, 8100, 6200}, 3500},
};
// Opaque, translucent, fully clear, and one with components below 0 and above 1, where both
// versions must treat the excess alike.
const Color kColors[] = {{0.3f, 0.78f, 0.38f, 1}, {0.1f, 0.2f, 0.9f, 0.45f}, {1, 1, 1, 0}, {1.4f, -0.3f, 0.5f, 1.6f}};

}  // namespace

// The vector edge coverage must give the bytes of the one-pixel formula, for fills and
// borders of every kind of shape, in every instruction set.
TEST(CoverageSimd, RoundedRectsMatchTheOnePixelFormulaByteForByte) {
  ForEverySimdTarget([] {
    for (const Shape& s : kShapes)
      for (const Color& color : kColors) {
        // A row of 67 pixels leaves 3 over after vectors of 4, 8 or 16, so row tails are compared
        // too.
        Image expected = pixel_diff::Background(67, 53), got = expected;
        scalar_draw2d::FillRoundedRect(expected, s.rect, s.radius, color);
        FillRoundedRect(got, s.rect, s.radius, color);
        EXPECT_EQ(pixel_diff::Differences(got, expected), "") << "fill " << s.name << ", alpha " << color.a;
        // A thickness of 40 exceeds the panel's height of 37.2, so no hollow middle is left there.
        for (float thickness : {1.0f, 3.7f, 40.0f}) {
          Image strokeExpected = pixel_diff::Background(67, 53), strokeGot = strokeExpected;
          scalar_draw2d::StrokeRoundedRect(strokeExpected, s.rect, s.radius, thickness, color);
          StrokeRoundedRect(strokeGot, s.rect, s.radius, thickness, color);
          EXPECT_EQ(pixel_diff::Differences(strokeGot, strokeExpected), "")
              << "border " << thickness << " of " << s.name << ", alpha " << color.a;
        }
      }
  });
}

TEST(CoverageSimd, SoftShadowsMatchTheOnePixelFormulaByteForByte) {
  ForEverySimdTarget([] {
    for (const Shape& s : kShapes)
      for (const Color& color : kColors)
        for (float softness : {0.5f, 6.0f, 33.3f}) {
          Image expected = pixel_diff::Background(67, 53), got = expected;
          scalar_draw2d::DrawSoftShadow(expected, s.rect, s.radius, softness, color);
          ui::DrawSoftShadow(got, s.rect, s.radius, softness, color, {}, 0);
          EXPECT_EQ(pixel_diff::Differences(got, expected), "")
              << s.name << ", softness " << softness << ", alpha " << color.a;
        }
  });
}

// A glyph row's coverage bytes blended a vector at a time must give the bytes of the
// one-pixel code (clear skipped, full coverage of an opaque colour stored as the colour,
// the rest BlendOver at the scaled alpha), for rows of every length around the vector
// sizes, in every instruction set.
TEST(CoverageSimd, GlyphCoverageRowsMatchTheOnePixelCodeByteForByte) {
  auto reference = [](Color32* row, const uint8_t* cov, int count, Color color) {
    for (int i = 0; i < count; ++i) {
      if (cov[i] == 0) continue;
      if (color.a >= 1.0f && cov[i] == 255) {
        row[i] = Color32::From(color);
        continue;
      }
      BlendOver(row[i], {color.r, color.g, color.b, color.a * (cov[i] * (1.0f / 255.0f))});
    }
  };
  // Runs of clear and full coverage with edges between, as glyphs have; and every byte value.
  auto coverage = [](int pattern, int i) -> uint8_t {
    switch (pattern) {
      case 0: return static_cast<uint8_t>((i * 37 + 11) % 256);
      case 1: return i % 9 < 3 ? 0 : i % 9 < 7 ? 255 : static_cast<uint8_t>(40 * (i % 9));
      case 2: return 255;
      default: return i % 5 == 4 ? static_cast<uint8_t>(128 + i) : 0;
    }
  };
  const Color colors[] = {{1, 1, 1, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 0.45f}, {1, 1, 1, 0},
                          {1.4f, -0.3f, 0.5f, 1.6f}, {0.3f, 0.6f, 0.2f, 0.999f}};
  ForEverySimdTarget([&] {
    for (int pattern = 0; pattern < 4; ++pattern)
      for (const Color& color : colors)
        for (int count : {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 40, 64, 300}) {
          Image expected = pixel_diff::Background(320, 1), got = expected;
          std::vector<uint8_t> cov(static_cast<size_t>(count));
          for (int i = 0; i < count; ++i) cov[static_cast<size_t>(i)] = coverage(pattern, i + count);
          // Starting a few pixels in, so a run that is not a whole number of vectors ends mid-row.
          reference(expected.Row(0) + 5, cov.data(), count, color);
          BlendCoverageRow(got.Row(0) + 5, cov.data(), count, color);
          EXPECT_EQ(pixel_diff::Differences(got, expected), "")
              << "pattern " << pattern << ", " << count << " pixels, alpha " << color.a;
        }
  });
}

// A glyph's rows in one call land where row-by-row calls put them: each bitmap row on its
// own screen row, read from its own place in the bitmap, whether the screen rows run up or
// down and whatever the bitmap's row length beyond the part drawn.
TEST(CoverageSimd, GlyphBlocksMatchTheirRowsDrawnOneByOne) {
  struct Block {
    const char* name;
    int count, rows, bitmapWidth, firstRow;
    bool downwards;
  };
  const Block blocks[] = {
      {"one row", 9, 1, 9, 3, true},       {"down the screen", 17, 12, 23, 20, true},
      {"up the screen", 33, 7, 33, 2, false}, {"narrow part of a wide bitmap", 5, 9, 40, 15, true},
      {"rows of one pixel", 1, 14, 3, 18, true},
  };
  ForEverySimdTarget([&] {
    for (const Block& b : blocks) {
      std::vector<uint8_t> bitmap(static_cast<size_t>(b.bitmapWidth * b.rows));
      for (size_t i = 0; i < bitmap.size(); ++i)
        bitmap[i] = i % 7 == 0 ? 0 : i % 5 == 0 ? 255 : static_cast<uint8_t>((i * 53) % 256);
      const Color color{0.9f, 0.7f, 0.2f, 0.8f};
      Image expected = pixel_diff::Background(48, 24), got = expected;
      const int step = b.downwards ? -1 : 1;
      for (int k = 0; k < b.rows; ++k)
        BlendCoverageRow(expected.Row(b.firstRow + step * k) + 4, bitmap.data() + k * b.bitmapWidth, b.count, color);
      BlendCoverageRows(got.Row(b.firstRow) + 4, step * static_cast<ptrdiff_t>(got.Width()), bitmap.data(),
                        b.bitmapWidth, b.count, b.rows, color);
      EXPECT_EQ(pixel_diff::Differences(got, expected), "") << b.name;
    }
  });
}

// The shadow under an opaque face skips what the face will cover: drawn with the face
// passed and then the face over it, every byte must be as when the whole shadow is drawn
// first, for faces of every kind (corners from none to round ends, sub-pixel places, over
// the edges) and shadows offset and soft in different ways.
TEST(CoverageSimd, ShadowsSkipOnlyWhatTheOpaqueFaceCovers) {
  struct Offset {
    float dx, dy, softness;
  };
  const Offset offsets[] = {{0, -4.3f, 9.6f}, {2.5f, -11.2f, 22.4f}, {0, 0, 1}, {-3.1f, 2.7f, 40}};
  const Color face{0.3f, 0.78f, 0.38f, 1}, shadow{0.05f, 0.03f, 0.02f, 0.35f};
  for (const Shape& s : kShapes)
    for (const Offset& o : offsets) {
      const Rect shape{s.rect.x + o.dx, s.rect.y + o.dy, s.rect.width, s.rect.height};
      Image expected = pixel_diff::Background(67, 53), got = expected;
      ui::DrawSoftShadow(expected, shape, s.radius, o.softness, shadow, {}, 0);
      FillRoundedRect(expected, s.rect, s.radius, face);
      ui::DrawSoftShadow(got, shape, s.radius, o.softness, shadow, s.rect, s.radius);
      FillRoundedRect(got, s.rect, s.radius, face);
      EXPECT_EQ(pixel_diff::Differences(got, expected), "") << s.name << ", softness " << o.softness;
    }
}
