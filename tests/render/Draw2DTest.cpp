/*
 * Checks 2D drawing on small images whose right answer can be worked out by hand: which pixels a
 * shape covers, what colour they get, and what stays untouched. Pixel (x, y) has its centre at (x
 * + 0.5, y + 0.5), and most expected values follow from where those centres fall. Sources come
 * from a helper that writes the position into the colour, so a misplaced pixel shows. Where
 * blending makes the result hard to state, the tests compute it with Texture::Sample and BlendOver
 * and compare exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/render/PixelBlend.h"

using namespace engine;

namespace {

// Red grows with the column and green with the row, so a shifted, mirrored or transposed copy
// cannot pass for the right one at these small sizes.
Image Numbered(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, {static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 9), 77, 255});
  return img;
}

// Counts exact matches in all four channels; a pixel blended twice or rounded differently is not
// counted.
int CountWhere(const Image& img, Color32 c) {
  int n = 0;
  for (Color32 p : img.GetPixels()) n += p == c;
  return n;
}

}  // namespace

TEST(RenderDraw2D, FillRectCoversPixelCentresInsideTheRect) {
  struct Case {
    Rect r;
    int x0, y0, x1, y1;
  } cases[] = {{{2, 3, 4, 5}, 2, 3, 6, 8}, {{2.5f, 3.4f, 1.0f, 2.2f}, 2, 3, 3, 6}, {{-3, -3, 5, 5}, 0, 0, 2, 2}};
  for (const Case& c : cases) {
    Image img(10, 10);
    FillRect(img, c.r, Color::White());
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        EXPECT_EQ(img.GetPixel(x, y).a, inside ? 255 : 0) << x << "," << y;
      }
  }
}

TEST(RenderDraw2D, TouchingTranslucentRectsNeverOverlap) {
  Image img(20, 4);
  const Color half{1, 1, 1, 0.5f};
  FillRect(img, {0, 0, 7.3f, 4}, half);
  FillRect(img, {7.3f, 0, 6.1f, 4}, half);
  // The first rect takes columns 0 to 6 and the second, ending at 13.4, columns 7 to 12: 13 in
  // all. A column drawn by both would be blended twice and miss this colour.
  EXPECT_EQ(CountWhere(img, Color32::From({0.5f, 0.5f, 0.5f, 0.5f})), 13 * 4);
  EXPECT_EQ(CountWhere(img, Color32{}), 7 * 4);
}

TEST(RenderDraw2D, ImageBlitIsAnExactClippedCopy) {
  const Image src = Numbered(5, 4);
  Image dst(6, 6, {1, 1, 1, 1});
  // Two source columns fall off the left and the top source row lands on row 6, past the end, so
  // columns 0 to 2 of rows 3 to 5 are written.
  DrawImage(dst, src, -2, 3);
  EXPECT_EQ(dst.GetPixel(0, 3), src.GetPixel(2, 0));
  EXPECT_EQ(dst.GetPixel(2, 5), src.GetPixel(4, 2));
  EXPECT_EQ(dst.GetPixel(3, 3), (Color32{1, 1, 1, 1}));
  EXPECT_EQ(dst.GetPixel(0, 2), (Color32{1, 1, 1, 1}));
  DrawImage(dst, src, 100, 100);  // entirely outside: nothing
}

TEST(RenderDraw2D, StretchedImageHalvesByAveraging) {
  Image src(4, 2);
  src.Fill({0, 0, 0, 255});
  src.SetPixel(0, 0, {200, 0, 0, 255});
  src.SetPixel(1, 1, {200, 0, 0, 255});
  Texture tex(src, FilterMode::Bilinear);
  Image dst(2, 1);
  DrawImage(dst, tex, {0, 0, 2, 1});
  // The pixel's centre maps to the corner shared by four texels, two of red 200 and two of 0,
  // hence 100. The other pixel averages four black ones.
  EXPECT_EQ(dst.GetPixel(0, 0).r, 100);
  EXPECT_EQ(dst.GetPixel(1, 0).r, 0);
}

TEST(RenderDraw2D, UnrotatedSpriteAtItsOwnSizeCopiesTheTexture) {
  for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
    const Image src = Numbered(8, 6);
    const Texture tex(src, filter);
    Image dst(20, 20);
    DrawSprite(dst, tex, {5, 7, 8, 6});
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(dst.GetPixel(5 + x, 7 + y), src.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(dst.GetPixel(4, 7).a, 0);
    EXPECT_EQ(dst.GetPixel(13, 7).a, 0);
  }
}

TEST(RenderDraw2D, SpriteUvRectTintAndRotation) {
  const Image src = Numbered(8, 8);
  const Texture tex(src, FilterMode::Point);
  Image dst(20, 20);
  // The right half of the texture, tinted half transparent.
  DrawSprite(dst, tex, {0, 0, 4, 8}, {0.5f, 0, 0.5f, 1}, {1, 1, 1, 0.5f});
  Color32 expected{};
  // The first pixel samples the centre of texel (4, 0): 4.5 / 8 = 0.5625 and 0.5 / 8 = 0.0625.
  BlendOver(expected, tex.Sample(0.5625f, 0.0625f) * Color{1, 1, 1, 0.5f});
  EXPECT_EQ(dst.GetPixel(0, 0), expected);

  // Turned 90 degrees counter-clockwise about its centre: the bottom-left texel ends up
  // at the bottom-right corner.
  Image turned(20, 20);
  DrawSprite(turned, tex, {6, 6, 8, 8}, {0, 0, 1, 1}, Color::White(), 90.0f);
  EXPECT_EQ(turned.GetPixel(13, 6), src.GetPixel(0, 0));
  EXPECT_EQ(turned.GetPixel(13, 13), src.GetPixel(7, 0));
  EXPECT_EQ(turned.GetPixel(6, 6), src.GetPixel(0, 7));
  // Exactly 64 pixels are covered, so the turn neither opens gaps nor spills over the square.
  EXPECT_EQ(CountWhere(turned, Color32{}), 20 * 20 - 64);
}

// A mostly clear texture: clear pixels are skipped, but every pixel whose filter footprint
// reaches the one opaque texel (across the wrap too) must still be blended.
TEST(RenderDraw2D, MostlyClearSpriteBlendsEveryPixelItsTexelReaches) {
  for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
      Image src(4, 4);
      src.SetPixel(0, 0, {255, 40, 10, 255});
      const Texture tex(src, filter, wrap);
      const Color32 grey{90, 90, 90, 255};
      Image dst(16, 16, grey);
      const Color tint{1, 1, 1, 0.8f};
      DrawSprite(dst, tex, {0, 0, 16, 16}, {0, 0, 1, 1}, tint);
      int touched = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          Color32 expected = grey;
          // The expected colour samples at every pixel without skipping, so a pixel wrongly
          // skipped by DrawSprite differs here.
          BlendOver(expected,
                    tex.Sample((static_cast<float>(x) + 0.5f) / 16, (static_cast<float>(y) + 0.5f) / 16) * tint);
          ASSERT_EQ(dst.GetPixel(x, y), expected) << x << "," << y << " wrap " << static_cast<int>(wrap);
          touched += expected != grey;
        }
      EXPECT_GT(touched, 0);
      // Bilinear filtering under Repeat reaches the opposite corner through the wrap.
      if (wrap == WrapMode::Repeat && filter == FilterMode::Bilinear) {
        // The centre of pixel 15 lies at 3.875 in texels, past the last texel's centre at 3.5, so
        // the filter mixes in texel 0 on both axes.
        EXPECT_NE(dst.GetPixel(15, 15), grey);
      }
    }
}

TEST(RenderDraw2D, RoundedRectsAreFilledInsideAndClearOfTheCorners) {
  Image img(40, 30);
  FillRoundedRect(img, {5, 5, 30, 20}, 8, {0, 0, 1, 1});
  EXPECT_EQ(img.GetPixel(20, 15), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(img.GetPixel(5, 5).a, 0);     // the very corner is cut off
  EXPECT_EQ(img.GetPixel(20, 5).a, 255);  // the middle of the bottom edge is not
  EXPECT_EQ(img.GetPixel(20, 4).a, 0);
  // Mirror symmetric.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(img.GetPixel(x, y), img.GetPixel(39 - x, y)) << x << "," << y;

  Image border(40, 30);
  StrokeRoundedRect(border, {5, 5, 30, 20}, 8, 2, Color::White());
  EXPECT_EQ(border.GetPixel(20, 15).a, 0);
  EXPECT_EQ(border.GetPixel(20, 5).a, 255);
  // The border lies inside the rect: with thickness 2 it takes rows 5 and 6 here, and row 7 is
  // already clear.
  EXPECT_EQ(border.GetPixel(20, 7).a, 0);
}

TEST(RenderDraw2D, NonFiniteRectsAreReportedAndSkipped) {
  Image img(4, 4);
  LogCapture log;
  FillRect(img, {std::nanf(""), 0, 2, 2}, Color::White());
  DrawSprite(img, Texture(Image(1, 1, {255, 255, 255, 255})), {0, 0, INFINITY, 2});
  // One warning for each call, and all 16 pixels still clear.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(CountWhere(img, Color32{}), 16);
}
