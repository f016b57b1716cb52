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

// Alpha is 255 throughout, and green climbs by 5 a row before wrapping at 256, so two neighbouring
// rows never hold the same bytes. Pixels drawn one row off therefore show up as a difference.
Image Backdrop(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y), 255});
  return img;
}

// Every third diagonal is fully clear and the rest has an alpha of 60 to 220 by column, for
// example 60 + 40 * 4 = 220 at x = 4. Blending, skipped texels and filtering across a clear edge
// all get exercised.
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
  // An empty string means the images are equal, which is what the callers compare against. The
  // loop stops once the text reaches 80 characters, so a wholly wrong image still gives a short
  // message.
  std::string rows;
  for (int y = 0; y < a.Height() && rows.size() < 80; ++y)
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) rows += std::to_string(y) + " ";
  return rows;
}

}  // namespace

TEST(RowBand, DrawsIntoItsWholeImageOnlyInsideItsRows) {
  Image whole(8, 10, {1, 2, 3, 255});
  // The band shares the pixels of the whole image instead of copying them, which is why the writes
  // below go through `band` and are checked through `whole`.
  Image band = Image::RowBand(whole, 3, 6);
  EXPECT_TRUE(band.IsRowBand());
  EXPECT_EQ(band.Width(), 8);
  EXPECT_EQ(band.Height(), 10) << "the same coordinates as the whole image";
  EXPECT_EQ(band.DrawRowBegin(), 3);
  EXPECT_EQ(band.DrawRowEnd(), 6);

  band.Fill({9, 9, 9, 255});
  band.SetPixel(0, 0, {7, 7, 7, 255});  // outside the band: nothing
  band.SetPixel(1, 4, {5, 5, 5, 255});
  // The rect spans all ten rows, is opaque and comes last, so column 2 must be red in rows 3 to 5.
  // The other rows must still hold the first colour, which shows that neither this call nor the
  // Fill before it left the band.
  FillRect(band, {0, 0, 8, 10}, {1, 0, 0, 1});
  for (int y = 0; y < 10; ++y) {
    const bool inside = y >= 3 && y < 6;
    EXPECT_EQ(whole.GetPixel(2, y), inside ? (Color32{255, 0, 0, 255}) : (Color32{1, 2, 3, 255})) << "row " << y;
  }
  EXPECT_EQ(band.GetPixel(2, 0), (Color32{1, 2, 3, 255})) << "a band reads every row of its image";

  // A band of a band stays inside both; bands past the edges are clamped.
  EXPECT_EQ(Image::RowBand(band, 0, 5).DrawRowBegin(), 3);
  // The rows asked for are cut to those the outer band may draw: 0 to 5 within 3 to 6 leaves 3 to
  // 5.
  EXPECT_EQ(Image::RowBand(band, 0, 5).DrawRowEnd(), 5);
  EXPECT_EQ(Image::RowBand(whole, -4, 40).DrawRowEnd(), 10);
  // The end is raised to the start, so a loop from begin to end runs zero times instead of
  // backwards.
  EXPECT_EQ(Image::RowBand(whole, 7, 2).DrawRowEnd(), 7) << "a reversed band is empty";

  // What would change the image's size or every pixel is refused, leaving it as it was.
  const std::vector<Color32> pixels(80, Color32{4, 4, 4, 255});
  EXPECT_FALSE(band.Resize(4, 4));
  // 80 pixels is exactly 8 x 10, so the refusal comes from the image being a band and not from a
  // wrong pixel count.
  EXPECT_FALSE(band.SetPixels(pixels));
  EXPECT_EQ(whole.Width(), 8);
  EXPECT_EQ(whole.GetPixel(2, 0), (Color32{1, 2, 3, 255}));
}

TEST(RowBand, EveryDrawingFunctionGivesTheSameBytesWholeAndInBands) {
  // 131 rows is no multiple of the band heights above 1, so the last band is always a short one:
  // bands of 16 leave 3 rows over, bands of 7 leave 5.
  constexpr int kW = 97, kH = 131;
  auto chip = Checker(6, 5, FilterMode::Point);
  auto picture = Checker(23, 17, FilterMode::Bilinear);
  const Image stamp = Backdrop(30, 20);
  const TextOutline outline{{0, 0, 0, 0.8f}, 2.5f};
  struct Case {
    const char* what;
    std::function<void(Image&)> draw;
  };
  // Most shapes sit at fractional places and several hang over an edge. An error in how a function
  // starts at a band's first row, such as a coordinate stepped from the wrong row, then changes
  // some bytes.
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
         // The particles step down the image 4.3 rows at a time, from 1.1 to 125.8, so they meet
         // band seams at many offsets. The last ones lie past the right edge, at x = 107.3 for i =
         // 29.
         for (int i = 0; i < 30; ++i)
           BlitParticle(t, *chip, 3.7f * i, 4.3f * i + 1.1f, 5.5f + i % 4, 17.0f * i, {1, 0.9f, 0.8f, 0.95f});
       }},
      {"BlitParticle large",
       [&](Image& t) {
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
    // Without this check a case that draws nothing would pass every comparison below.
    ASSERT_NE(whole, Backdrop(kW, kH)) << "the case draws something";
    for (int rows : {1, 2, 7, 16, 64}) {
      SCOPED_TRACE("bands of " + std::to_string(rows) + " rows");
      Image banded = Backdrop(kW, kH);
      for (int y = 0; y < kH; y += rows) {
        // The last band may ask for rows past the image and relies on the clamping: with 64 rows
        // it asks for 128 to 192 and gets 128 to 131.
        Image band = Image::RowBand(banded, y, y + rows);
        c.draw(band);
      }
      EXPECT_EQ(DifferingRows(whole, banded), "");
      // The same bands drawn at once on the shared pool.
      Image together = Backdrop(kW, kH);
      // The callback runs on several threads, so a drawing function must not keep state that one
      // band could spoil for another. The captured textures, stamp and outline are only read and
      // outlive the call.
      RowBands(kH, rows).Draw(together, [&](Image& band, int) { c.draw(band); });
      EXPECT_EQ(DifferingRows(whole, together), "");
    }
    // Bands of uneven heights, as the balanced overlays are cut.
    static constexpr int kStarts[] = {0, 3, 4, 50, 51, 90};
    // The starts give heights of 3, 1, 46, 1, 39 and 41 rows, so single-row bands lie next to tall
    // ones.
    Image uneven = Backdrop(kW, kH);
    RowBands(kH, kStarts).Draw(uneven, [&](Image& band, int) { c.draw(band); });
    EXPECT_EQ(DifferingRows(whole, uneven), "") << "uneven bands";
  }
}

TEST(RowBand, UnevenBandsKeepToTheirStartsOrFallBackToOne) {
  static constexpr int kStarts[] = {0, 5, 6, 40};
  const RowBands bands(50, kStarts);
  ASSERT_EQ(bands.Count(), 4);
  // Only starts are passed in. Each end is the next band's start, and the last end is the image
  // height, 50.
  const int begins[] = {0, 5, 6, 40}, ends[] = {5, 6, 40, 50};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bands.Begin(i), begins[i]) << i;
    EXPECT_EQ(bands.End(i), ends[i]) << i;
  }
  struct Bad {
    const char* what;
    std::vector<int> starts;
  };
  // A usable list begins at 0, rises strictly and stays below the height; a start at 50 would
  // leave an empty band. Anything else becomes one band over all rows, so no row is lost or drawn
  // twice.
  const Bad bad[] = {{"none", {}},
                     {"not from the top", {2, 10}},
                     {"falling", {0, 20, 10}},
                     {"repeated", {0, 10, 10}},
                     {"past the end", {0, 10, 50}},
                     {"too many", std::vector<int>(RowBands::kMaxUneven + 1, 0)}};
  for (const Bad& b : bad) {
    const RowBands one(50, b.starts);
    EXPECT_EQ(one.Count(), 1) << b.what;
    EXPECT_EQ(one.Begin(0), 0) << b.what;
    EXPECT_EQ(one.End(0), 50) << b.what;
  }
}

namespace {

// Frames whose rows cost `cost[y]` each: every band reports the sum of its rows' cost.
// Returns the bands of the last frame.
RowBands DrawFrames(BandBalancer& balancer, const std::vector<double>& cost, int count, int frames) {
  const int height = static_cast<int>(cost.size());
  // The balancer expects this order: Next cuts the bands, each band reports its time, EndFrame
  // closes the frame, and the following Next uses what was reported.
  RowBands bands = balancer.Next(height, count);
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < bands.Count(); ++i) {
      double t = 0;
      for (int y = bands.Begin(i); y < bands.End(i); ++y) t += cost[static_cast<size_t>(y)];
      balancer.Report(i, t);
    }
    balancer.EndFrame();
    // These bands are cut after the frame was closed, so the ones returned reflect every report
    // but have not been reported on themselves.
    bands = balancer.Next(height, count);
  }
  return bands;
}

// The costliest band's share against an even share of the whole.
double Imbalance(const RowBands& bands, const std::vector<double>& cost) {
  double total = 0, most = 0;
  for (int i = 0; i < bands.Count(); ++i) {
    double t = 0;
    for (int y = bands.Begin(i); y < bands.End(i); ++y) t += cost[static_cast<size_t>(y)];
    total += t;
    most = std::max(most, t);
  }
  return most / (total / bands.Count());
}

// The bands must be non-empty and each must start where the one before ends, so every row belongs
// to exactly one band. A failed ASSERT leaves only this helper, not the calling test.
void ExpectCoversEveryRow(const RowBands& bands, int height) {
  ASSERT_GT(bands.Count(), 0);
  EXPECT_EQ(bands.Begin(0), 0);
  for (int i = 0; i < bands.Count(); ++i) {
    EXPECT_LT(bands.Begin(i), bands.End(i)) << "band " << i;
    if (i + 1 < bands.Count()) {
      EXPECT_EQ(bands.End(i), bands.Begin(i + 1)) << "band " << i;
    }
  }
  EXPECT_EQ(bands.End(bands.Count() - 1), height);
}

}  // namespace

TEST(BandBalancer, CutsTheBandsWhereTheReportedTimeIsEven) {
  constexpr int kH = 960, kCount = 8;
  // A cloud of chips in a tenth of the rows and a line of text at the top, over rows that
  // cost little.
  std::vector<double> cost(kH, 0.1);
  for (int y = 400; y < 600; ++y) cost[static_cast<size_t>(y)] = 5;
  for (int y = 900; y < 940; ++y) cost[static_cast<size_t>(y)] = 5;

  BandBalancer balancer;
  const RowBands first = balancer.Next(kH, kCount);
  EXPECT_EQ(first.Count(), kCount) << "even bands before any frame is reported";
  EXPECT_EQ(first.End(0), kH / kCount);
  // The costs add up to 1000 + 200 + 72 = 1272, so an even share of eight is 159. The band of rows
  // 480 to 599 costs 600, about 3.8 shares.
  const double even = Imbalance(first, cost);
  ASSERT_GT(even, 3.0) << "the even bands put most of the cloud in two";

  const RowBands balanced = DrawFrames(balancer, cost, kCount, 3);
  ExpectCoversEveryRow(balanced, kH);
  // Fewer bands than asked for are accepted, so callers must loop to Count() and not to the number
  // they requested.
  EXPECT_LE(balanced.Count(), kCount);
  EXPECT_LT(Imbalance(balanced, cost), 1.5) << "from " << even;
  for (int i = 0; i < balanced.Count(); ++i)
    EXPECT_EQ(balanced.Begin(i) % BandBalancer::kBinRows, 0) << "band " << i << " starts on a bin edge";

  // The cloud moves: the bands follow it.
  std::vector<double> moved(kH, 0.1);
  for (int y = 100; y < 300; ++y) moved[static_cast<size_t>(y)] = 5;
  // The same balancer is kept, so it has to unlearn the old place of the cloud; it gets ten frames
  // here instead of three.
  EXPECT_LT(Imbalance(DrawFrames(balancer, moved, kCount, 10), moved), 1.5);
}

TEST(BandBalancer, OneLateBandDoesNotPullEveryBandToItsRows) {
  constexpr int kH = 960, kCount = 8;
  // With every row costing the same, the imbalance depends on the band heights alone.
  const std::vector<double> cost(kH, 1.0);
  BandBalancer balancer;
  RowBands bands = DrawFrames(balancer, cost, kCount, 4);
  ASSERT_LT(Imbalance(bands, cost), 1.2);
  // One band's thread was away for a long while: it reports a thousand times its share.
  for (int i = 0; i < bands.Count(); ++i) balancer.Report(i, (i == 0 ? 1000.0 : 1.0) * kH / kCount);
  balancer.EndFrame();
  bands = balancer.Next(kH, kCount);
  ExpectCoversEveryRow(bands, kH);
  // Had the cuts all moved into the late band's 120 rows, one band would hold the other 840, an
  // imbalance of 7. Below 3 means that the single report was damped.
  EXPECT_LT(Imbalance(bands, cost), 3.0);
}

TEST(BandBalancer, StartsEvenAgainWhenItLearnsNothingOrTheSizeChanges) {
  constexpr int kH = 960, kCount = 8;
  std::vector<double> cost(kH, 0.1);
  for (int y = 0; y < 80; ++y) cost[static_cast<size_t>(y)] = 50;
  {
    SCOPED_TRACE("a band not reported");
    BandBalancer balancer;
    RowBands bands = balancer.Next(kH, kCount);
    // Band 0 is left out, so the frame is incomplete and the next bands must be the even ones, the
    // first ending at 120.
    for (int i = 1; i < bands.Count(); ++i) balancer.Report(i, 1.0);
    balancer.EndFrame();
    bands = balancer.Next(kH, kCount);
    EXPECT_EQ(bands.Count(), kCount);
    EXPECT_EQ(bands.End(0), kH / kCount);
  }
  {
    SCOPED_TRACE("another height, then another count");
    BandBalancer balancer;
    // Even bands would score about 7.8 here, as the first would hold all 80 costly rows. Passing
    // this shows the balancer has learned something that the size change can discard.
    ASSERT_LT(Imbalance(DrawFrames(balancer, cost, kCount, 6), cost), 2.0);
    const RowBands taller = balancer.Next(2 * kH, kCount);
    EXPECT_EQ(taller.Count(), kCount);
    EXPECT_EQ(taller.End(0), 2 * kH / kCount);
    // The taller request reset the balancer, so it learns the costs again before the count
    // changes.
    DrawFrames(balancer, cost, kCount, 6);
    const RowBands fewer = balancer.Next(kH, 2);
    EXPECT_EQ(fewer.Count(), 2);
    // A cut by cost would fall within the first 80 rows; row 480 shows the old costs were dropped.
    EXPECT_EQ(fewer.End(0), kH / 2);
  }
  {
    SCOPED_TRACE("one band");
    BandBalancer balancer;
    const RowBands one = DrawFrames(balancer, cost, 1, 3);
    EXPECT_EQ(one.Count(), 1);
    EXPECT_EQ(one.End(0), kH);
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
        // The metrics are asked for by size alone, so the outline's reach is added here, rounded
        // up to whole pixels.
        const int grow = static_cast<int>(std::ceil(outline));
        for (uint32_t cp = 32; cp < 0x180; ++cp) {
          // These are control characters, which have no shape to measure.
          if (cp >= 0x7f && cp < 0xa0) continue;
          const Font::Glyph& g = font->GetGlyph(cp, size, outline);
          // A glyph without rows, such as a space, draws nothing and cannot leave the box.
          if (g.height == 0) continue;
          EXPECT_LE(g.top, m.glyphTop + grow) << "U+" << std::hex << cp << std::dec << " at " << size;
          // Heights count upwards from the baseline, so top minus height is the lower edge, while
          // glyphBottom is a depth below it. A glyph with top 10 and height 13 ends at -3 and
          // needs a glyphBottom of at least 3 when plain.
          EXPECT_GE(g.top - g.height, -m.glyphBottom - grow) << "U+" << std::hex << cp << std::dec << " at " << size;
        }
      }
    }
  }
}
