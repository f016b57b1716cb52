// Row bands of an image: drawing into a band changes only its rows, and every 2D drawing
// function gives the same bytes drawn whole or band by band, whatever the band height.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleBlit.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/RowBands.h"
#include "engine/render/Text.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/SoftShadow.h"

using namespace engine;

namespace {

// The green value y * 5 stays distinct modulo 256 for all 131 rows used below, so no two rows of
// the backdrop are equal and a row drawn in the wrong place shows up. Alpha is 255 everywhere.
Image Backdrop(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y), 255});
  return img;
}

// Every third diagonal is fully clear, and the other texels have alpha 60 to 220 by column, so a
// draw from this texture has texels to skip and texels to blend.
std::shared_ptr<Texture> Checker(int w, int h, FilterMode filter) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y,
                   (x + y) % 3 ? Color32{240, 90, 20, static_cast<uint8_t>(60 + 40 * (x % 5))} : Color32{0, 0, 0, 0});
  return std::make_shared<Texture>(std::move(img), filter);
}

// Rows that differ between two images of one size, for the failure message.
std::string DifferingRows(const Image& a, const Image& b) {
  std::string rows;
  // Stops adding rows once the text reaches 80 characters. An empty result means the images are
  // equal, which is why callers compare it with "". Both images must have the same size, because b
  // is read over a's width and height.
  for (int y = 0; y < a.Height() && rows.size() < 80; ++y)
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) rows += std::to_string(y) + " ";
  return rows;
}

}  // namespace

TEST(RowBand, DrawsIntoItsWholeImageOnlyInsideItsRows) {
  Image whole(8, 10, {1, 2, 3, 255});
  // The end row is exclusive: the band holds rows 3, 4 and 5 and writes into the pixels of
  // `whole`, which must outlive it.
  Image band = Image::RowBand(whole, 3, 6);
  EXPECT_TRUE(band.IsRowBand());
  EXPECT_EQ(band.Width(), 8);
  EXPECT_EQ(band.Height(), 10) << "the same coordinates as the whole image";
  EXPECT_EQ(band.DrawRowBegin(), 3);
  EXPECT_EQ(band.DrawRowEnd(), 6);

  band.Fill({9, 9, 9, 255});
  band.SetPixel(0, 0, {7, 7, 7, 255});  // outside the band: nothing
  band.SetPixel(1, 4, {5, 5, 5, 255});
  // Opaque red over the full image rectangle, drawn last, so rows 3 to 5 end up red whatever the
  // calls before left in them, while the other rows must keep the starting colour.
  FillRect(band, {0, 0, 8, 10}, {1, 0, 0, 1});
  for (int y = 0; y < 10; ++y) {
    const bool inside = y >= 3 && y < 6;
    EXPECT_EQ(whole.GetPixel(2, y), inside ? (Color32{255, 0, 0, 255}) : (Color32{1, 2, 3, 255})) << "row " << y;
  }
  EXPECT_EQ(band.GetPixel(2, 0), (Color32{1, 2, 3, 255})) << "a band reads every row of its image";

  // A band of a band stays inside both; bands past the edges are clamped.
  EXPECT_EQ(Image::RowBand(band, 0, 5).DrawRowBegin(), 3);
  // Asking for rows 0 to 5 of a band holding 3 to 6 gives the overlap, 3 to 5.
  EXPECT_EQ(Image::RowBand(band, 0, 5).DrawRowEnd(), 5);
  EXPECT_EQ(Image::RowBand(whole, -4, 40).DrawRowEnd(), 10);
  EXPECT_EQ(Image::RowBand(whole, 7, 2).DrawRowEnd(), 7) << "a reversed band is empty";

  // What would change the image's size or every pixel is refused, leaving it as it was.
  const std::vector<Color32> pixels(80, Color32{4, 4, 4, 255});
  EXPECT_FALSE(band.Resize(4, 4));
  // 80 pixels is exactly 8 x 10, so the refusal comes from the target being a band and not from a
  // wrong count.
  EXPECT_FALSE(band.SetPixels(pixels));
  EXPECT_EQ(whole.Width(), 8);
  EXPECT_EQ(whole.GetPixel(2, 0), (Color32{1, 2, 3, 255}));
}

TEST(RowBand, EveryDrawingFunctionGivesTheSameBytesWholeAndInBands) {
  // 131 rows is no multiple of 2, 7, 16 or 64, so those splits end in a short band: 131 = 18 * 7 +
  // 5, for example.
  constexpr int kW = 97, kH = 131;
  auto chip = Checker(6, 5, FilterMode::Point);
  auto picture = Checker(23, 17, FilterMode::Bilinear);
  const Image stamp = Backdrop(30, 20);
  const TextOutline outline{{0, 0, 0, 0.8f}, 2.5f};
  struct Case {
    const char* what;
    // Runs on the whole image, on each band in turn and on bands drawn at once, so it must only
    // read what it captures and write nothing but its target.
    std::function<void(Image&)> draw;
  };
  const Case cases[] = {
      {"FillRect",
       [](Image& t) {
         FillRect(t, {-3.3f, 10.6f, 60.2f, 80.7f}, {0.2f, 0.5f, 0.9f, 0.6f});
       }},
      {"FillRoundedRect",
       [](Image& t) {
         FillRoundedRect(t, {5.25f, -4.5f, 88, 120.3f}, 21.7f, {1, 1, 0.5f, 0.7f});
       }},
      {"StrokeRoundedRect",
       [](Image& t) {
         StrokeRoundedRect(t, {9.5f, 7.25f, 70, 110}, 30, 4.5f, {0.1f, 0.9f, 0.3f, 1});
       }},
      {"DrawImage", [&](Image& t) { DrawImage(t, stamp, 40, -6); }},
      {"DrawImage stretched",
       [&](Image& t) {
         DrawImage(t, *picture, {-7.5f, 3.3f, 120.5f, 99.1f});
       }},
      {"DrawSprite",
       [&](Image& t) {
         DrawSprite(t, *picture, {12.2f, 20.7f, 61, 77.5f});
       }},
      {"DrawSprite turned",
       [&](Image& t) {
         DrawSprite(t, *picture, {20.2f, 30.7f, 51, 47.5f}, {0.1f, 0.2f, 0.7f, 0.6f}, {1, 0.8f, 0.8f, 0.9f}, 33.3f,
                    {0.3f, 0.6f});
       }},
      {"BlitParticle",
       [&](Image& t) {
         // Sizes run from 5.5 to 8.5 pixels, with centres stepping down the image so that
         // particles straddle many band edges at different angles.
         for (int i = 0; i < 30; ++i)
           BlitParticle(t, *chip, 3.7f * i, 4.3f * i + 1.1f, 5.5f + i % 4, 17.0f * i, {1, 0.9f, 0.8f, 0.95f});
       }},
      {"BlitParticle large",
       [&](Image& t) {
         // At 40 pixels this is far above 1.5 times the 6-texel texture side, the size past which
         // the reference in ScalarDraw2D.h draws a particle as a sprite.
         BlitParticle(t, *chip, 50.2f, 60.9f, 40, 70, {1, 1, 1, 1});
       }},
      {"DrawText",
       [&](Image& t) {
         DrawText(t, Font::Default(), "Finish the piece\nLEVEL 12 $0", {48.4f, 90.2f}, 19.5f, {1, 1, 1, 1},
                  TextAlign::Center, &outline);
       }},
      {"DrawSoftShadow",
       [](Image& t) {
         ui::DrawSoftShadow(t, {10.5f, 12.25f, 70, 90}, 18, 14.5f, {0, 0, 0, 0.5f}, {12, 20, 70, 90}, 18);
       }},
      {"FillRadial",
       [&](Image& t) {
         ui::FillRadial(t, {8.5f, 15.3f, 80, 100}, 25, {1, 0.5f, 0.2f, 0.9f}, {90, 0.63f, true}, picture.get());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image whole = Backdrop(kW, kH);
    c.draw(whole);
    // Without this check a case that drew nothing would pass every comparison below.
    ASSERT_NE(whole, Backdrop(kW, kH)) << "the case draws something";
    for (int rows : {1, 2, 7, 16, 64}) {
      SCOPED_TRACE("bands of " + std::to_string(rows) + " rows");
      Image banded = Backdrop(kW, kH);
      for (int y = 0; y < kH; y += rows) {
        // The last band may ask for rows past the image and relies on the clamp: with 64 rows, y =
        // 128 asks for 128 to 192 and gets 128 to 131.
        Image band = Image::RowBand(banded, y, y + rows);
        c.draw(band);
      }
      EXPECT_EQ(DifferingRows(whole, banded), "");
      // The same bands drawn at once on the shared pool.
      Image together = Backdrop(kW, kH);
      RowBands(kH, rows).Draw(together, [&](Image& band, int) { c.draw(band); });
      EXPECT_EQ(DifferingRows(whole, together), "");
    }
  }
}

// Text skips the lines that cannot reach a band by the face's box: no glyph, plain or
// outlined, may reach past it.
TEST(RowBand, NoGlyphReachesPastItsFacesBox) {
  for (Font* font : {&Font::Default(), &Font::DefaultBold()}) {
    ASSERT_TRUE(font->Valid());
    for (int size : {9, 24, 61, 150}) {
      const Font::SizeMetrics m = font->Metrics(size);
      for (float outline : {0.0f, 3.0f}) {
        // Glyph boxes are whole pixels, so the outline's reach is rounded up before it widens the
        // allowed box.
        const int grow = static_cast<int>(std::ceil(outline));
        for (uint32_t cp = 32; cp < 0x180; ++cp) {
          // 0x7f to 0x9f are control codes with no shape of their own.
          if (cp >= 0x7f && cp < 0xa0) continue;
          const Font::Glyph& g = font->GetGlyph(cp, size, outline);
          if (g.height == 0) continue;
          EXPECT_LE(g.top, m.glyphTop + grow) << "U+" << std::hex << cp << std::dec << " at " << size;
          // Heights count upwards from the baseline, and glyphBottom is a depth below it, hence
          // the minus sign. With a glyphBottom of 6 and an outline of 3, the lower edge may reach
          // -9.
          EXPECT_GE(g.top - g.height, -m.glyphBottom - grow) << "U+" << std::hex << cp << std::dec << " at " << size;
        }
      }
    }
  }
}
