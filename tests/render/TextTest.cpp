/*
 * Draws text into images and checks the pixels that come out against the measured metrics, a plain
 * rendering or a minimum amount of ink. The bounding box and count of every pixel with some alpha
 * stand in for the glyph shapes, so the checks hold without reference pictures. That only works
 * when the image starts out clear, as any other pixel would count as ink.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

struct Ink {
  // The bounds start inside out, so the first ink pixel sets all four. With no ink, pixels stays 0
  // and the maxima stay -1.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, pixels = 0;
};

// Counts even the faintest anti-aliased pixel; all four bounds are inclusive.
Ink FindInk(const Image& img) {
  Ink ink;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.GetPixel(x, y).a > 0) {
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
        ++ink.pixels;
      }
  return ink;
}

}  // namespace

TEST(RenderText, InkStaysInsideTheMeasuredBox) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.Valid());
  struct Case {
    const char* text;
    TextAlign align;
  } cases[] = {{"Hello, world 123", TextAlign::Left},
               {"Spindle", TextAlign::Center},
               {"$1,234", TextAlign::Right},
               {"two\nlines", TextAlign::Left}};
  for (const Case& c : cases) {
    Image img(520, 200);
    // Near the middle of the image, leaving room for text that runs right, left or both ways from
    // it.
    const Vector2 pos{260, 140};
    const TextMetrics m = MeasureText(font, c.text, 32);
    DrawText(img, font, c.text, pos, 32, Color::White(), c.align);
    const Ink ink = FindInk(img);
    ASSERT_GT(ink.pixels, 100) << c.text;
    const float left = c.align == TextAlign::Left     ? pos.x
                       : c.align == TextAlign::Center ? pos.x - m.width / 2
                                                      : pos.x - m.width;
    // y grows upwards and pos is on the first line's baseline, so later lines lie at lower y. Two
    // lines with descent 8 and line height 38 end at 140 - 8 - 38 = 94.
    const float bottom = pos.y - m.descent - (m.lines - 1) * m.lineHeight;
    // One pixel of slack for anti-aliasing and side bearings.
    EXPECT_GE(ink.minX, left - 1) << c.text;
    EXPECT_LE(ink.maxX, left + m.width + 1) << c.text;
    EXPECT_GE(ink.minY, bottom - 1) << c.text;
    EXPECT_LE(ink.maxY, pos.y + m.ascent + 1) << c.text;
    // And it fills the box rather than sitting in a corner of it.
    EXPECT_GT(ink.maxX - ink.minX, m.width * 0.8f) << c.text;
    EXPECT_EQ(m.height, m.ascent + m.descent + (m.lines - 1) * m.lineHeight);
  }
}

TEST(RenderText, OutlineGrowsTheInkInTheOutlineColour) {
  Font& font = Font::DefaultBold();
  Image plain(200, 80), outlined(200, 80);
  DrawText(plain, font, "Ok", {20, 30}, 40, Color::White());
  const TextOutline outline{{0, 0, 0, 1}, 3};
  DrawText(outlined, font, "Ok", {20, 30}, 40, Color::White(), TextAlign::Left, &outline);
  const Ink a = FindInk(plain), b = FindInk(outlined);
  EXPECT_GT(b.pixels, a.pixels * 1.3);
  // A 3-pixel outline must move the left edge by at least 2, which leaves one pixel for
  // anti-aliasing.
  EXPECT_LE(b.minX, a.minX - 2);
  int dark = 0;
  // Opaque with no red can only be pure outline, since any share of the white fill would raise red
  // above 0.
  for (Color32 p : outlined.GetPixels()) dark += p.a == 255 && p.r == 0;
  EXPECT_GT(dark, 100);
  // The fill still shows on top wherever it fully covers.
  for (int y = 0; y < plain.Height(); ++y)
    for (int x = 0; x < plain.Width(); ++x)
      if (plain.GetPixel(x, y).a == 255) {
        ASSERT_EQ(outlined.GetPixel(x, y), plain.GetPixel(x, y)) << x << "," << y;
      }
}

TEST(RenderText, BrokenUtf8AndMissingFontsDoNotCrash) {
  Font& font = Font::Default();
  Image img(200, 60);
  // A two-byte lead with nothing after it, a three-byte sequence cut short, and a byte that never
  // occurs in UTF-8.
  const char broken[] = "ok \xC3 \xE2\x82 \xFF end";
  DrawText(img, font, broken, {5, 20}, 20, Color::White());
  EXPECT_GT(FindInk(img).pixels, 50);
  EXPECT_GT(MeasureText(font, broken, 20).width, MeasureText(font, "ok  end", 20).width);

  // Must exist before the load, so that the error is logged while it is capturing.
  LogCapture log;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf", LogLevel::Error));
  EXPECT_EQ(MeasureText(font, "", 20).width, 0);
}
