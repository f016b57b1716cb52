#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Finishing/BrushDatas.h"
#include "Finishing/PaintHold.h"
#include "Finishing/PaintStamp.h"
#include "Finishing/PaintStampSimd.h"
#include "Finishing/Painter.h"
#include "Finishing/PaintingView.h"
#include "Finishing/StencilControl.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TexturePainter.h"
#include "Finishing/ZonePicture.h"
#include "Game/GameEvents.h"
#include "Lathe/DragReader.h"
#include "Lathe/TurnedProfile.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "support/TestWorld.h"

using engine::Color32;
using engine::Image;
using engine::Vector2;

namespace {

// Opaque white, so a stamp's colour and alpha come from the tint alone. Built once and shared by
// reference.
const Image& SolidSprite() {
  static const Image img(8, 8, Color32{255, 255, 255, 255});
  return img;
}

// Counts pixels with any alpha at all. Both ends of each range are included.
int PaintedIn(const Image& canvas, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += canvas.GetPixel(x, y).a > 0;
  return n;
}

TEST(PaintStamp, TextureCoordinateLandsOnItsCanvasPixelAndWrapsAround) {
  struct Case {
    Vector2 uv, pixel;
  } cases[] = {
      {{0.25f, 0.5f}, {64, 128}}, {{1.25f, 0.5f}, {64, 128}}, {{-0.25f, 0}, {192, 0}}, {{0.5f, 2}, {128, 256}}};
  // Only u wraps, since the canvas goes round the piece: -0.25 becomes 0.75, column 192. v is held
  // at the edge instead, so 2 gives 256 and not 0.
  const Image canvas(256, 256);
  for (const Case& c : cases) {
    const Vector2 p = CanvasPixel(canvas, c.uv);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3f);
  }
}

TEST(PaintStamp, StampCentredOnTheHitAndTintedOverTheCanvas) {
  Image canvas(64, 64);
  // A quarter of 64 is 16 pixels, so the square reaches from 24 to 40 on both axes.
  ASSERT_TRUE(StampCanvas(canvas, SolidSprite(), {0.5f, 0.5f}, {0.25f, 0.25f}, {200, 20, 10, 255}));
  EXPECT_EQ(canvas.GetPixel(32, 32), (Color32{200, 20, 10, 255}));
  EXPECT_EQ(canvas.GetPixel(10, 32).a, 0);  // outside the 16-pixel square
  EXPECT_EQ(canvas.GetPixel(32, 50).a, 0);
  // A translucent stamp over it builds up towards its colour.
  ASSERT_TRUE(StampCanvas(canvas, SolidSprite(), {0.5f, 0.5f}, {0.25f, 0.25f}, {0, 0, 250, 128}));
  // Over an opaque pixel the old colour keeps a weight of 127/255: red falls from 200 to about
  // 100, and the alpha stays full at 128 + 127.
  const Color32 mixed = canvas.GetPixel(32, 32);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_NEAR(mixed.r, 100, 2);
  EXPECT_NEAR(mixed.b, 130, 2);  // 250 * 128/255 + 10 * 127/255
}

TEST(PaintStamp, StampAcrossTheSeamContinuesOnTheOtherSide) {
  Image canvas(64, 64);
  // The centre is column 63.36 and the half width 8, so the stamp runs from 55.36 to 71.36 and its
  // end wraps to the first columns.
  ASSERT_TRUE(StampCanvas(canvas, SolidSprite(), {0.99f, 0.5f}, {0.25f, 0.25f}, {255, 0, 0, 255}));
  EXPECT_GT(PaintedIn(canvas, 0, 5, 30, 34), 0);    // wrapped part near u = 0
  EXPECT_GT(PaintedIn(canvas, 58, 63, 30, 34), 0);  // the part before the seam
  EXPECT_EQ(PaintedIn(canvas, 10, 50, 0, 63), 0);
  // The same pixels either side of the seam as a stamp that does not cross it.
  Image shifted(64, 64);
  // 0.49 is exactly half a turn from 0.99, or 32 whole columns. The fraction of a pixel is the
  // same, so both stamps must cover equally many.
  ASSERT_TRUE(StampCanvas(shifted, SolidSprite(), {0.49f, 0.5f}, {0.25f, 0.25f}, {255, 0, 0, 255}));
  EXPECT_EQ(PaintedIn(canvas, 0, 63, 0, 63), PaintedIn(shifted, 0, 63, 0, 63));
}

TEST(PaintStamp, RowsOfTheEndFacesStayClean) {
  Image canvas(64, 64);
  // The limits are rows 2 and 62 of 64. The rows returned lie further in, which leaves a margin
  // beside each end face.
  const StampRows rows = SideRows(64, 0.5f / 16, 1 - 0.5f / 16);
  EXPECT_GT(rows.rowMin, 2);
  EXPECT_LT(rows.rowMax, 61);
  // Centred on the bottom edge, it would reach up over rows 0 to 9; the row limits must cut off
  // its lower part.
  ASSERT_TRUE(StampCanvas(canvas, SolidSprite(), {0.5f, 0.0f}, {0.3f, 0.3f}, {255, 0, 0, 255}, rows));
  EXPECT_EQ(PaintedIn(canvas, 0, 63, 0, rows.rowMin - 1), 0);
  // Paint in the first allowed row shows that the stamp is clipped there and not dropped or moved.
  EXPECT_GT(PaintedIn(canvas, 0, 63, rows.rowMin, rows.rowMin), 0);
  ASSERT_TRUE(StampCanvas(canvas, SolidSprite(), {0.5f, 1.0f}, {0.3f, 0.3f}, {255, 0, 0, 255}, rows));
  EXPECT_EQ(PaintedIn(canvas, 0, 63, rows.rowMax + 1, 63), 0);
}

// Every channel of every pixel is the straight-alpha over, rounded to nearest, of the
// sprite's alpha times the tint onto what was there: stamps of several alphas over a
// canvas part clear, part opaque and part see-through, one across the seam, against
// the per-pixel formula.
TEST(PaintStamp, EveryPixelIsTheRoundedStraightAlphaOver) {
  Image sprite(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) sprite.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>((x * 37 + y * 91) % 256)});
  Image canvas(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      canvas.SetPixel(x, y,
                      {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) * 2),
                       static_cast<uint8_t>(x < 21   ? 0
                                            : x < 42 ? 255
                                                     : (x * 7 + y * 13) % 256)});
  struct Stamp {
    Vector2 uv;
    Color32 tint;
  };
  for (const Stamp st : {Stamp{{0.5f, 0.5f}, {200, 20, 10, 255}}, Stamp{{0.52f, 0.45f}, {0, 90, 250, 128}},
                         Stamp{{0.97f, 0.6f}, {30, 255, 60, 3}}, Stamp{{0.3f, 0.4f}, {255, 255, 255, 77}}}) {
    // Copied afresh for each stamp, so each one is checked over the result of those before it.
    Image expected = canvas;
    // The height along v comes first, then the width around u: 0.4 of 48 rows and 0.3 of 64
    // columns are both 19.2 pixels.
    const StampShape shape{0.4f, 0.3f};
    // The rule written out pixel by pixel.
    const float W = 64, H = 48, hw = 0.5f * shape.widthU * W, hh = 0.5f * shape.heightV * H;
    const Vector2 c = CanvasPixel(canvas, st.uv);
    for (int y = static_cast<int>(std::floor(c.y - hh)); y <= static_cast<int>(std::ceil(c.y + hh)); ++y) {
      // The sprite is read at the pixel's centre. With the first stamp's edge at 14.4, row 24
      // gives 10.1 * 16 / 19.2 = 8.4, so sprite row 8.
      const int ty = static_cast<int>((static_cast<float>(y) + 0.5f - (c.y - hh)) * (16 / (2 * hh)));
      if (y < 0 || y >= 48 || ty < 0 || ty >= 16) continue;
      for (int x = static_cast<int>(std::floor(c.x - hw)); x <= static_cast<int>(std::ceil(c.x + hw)); ++x) {
        // The cast cuts towards zero, so a centre just before the edge still reads column 0. The
        // second stamp starts at 23.68: column 23 gives -0.15, becomes 0 and is kept. Rounding
        // down instead would drop it.
        const int tx = static_cast<int>((static_cast<float>(x) + 0.5f - (c.x - hw)) * (16 / (2 * hw)));
        if (tx < 0 || tx >= 16) continue;
        // Whole-number division: with a tint alpha of 3, sprite alphas below 85 come to 0 and
        // leave the pixel untouched.
        const int a = sprite.GetPixel(tx, ty).a * st.tint.a / 255;
        if (a == 0) continue;
        const Color32 d = expected.GetPixel((x + 64) % 64, y);
        // The canvas keeps what the stamp lets through. As a is at least 1 here, outA is too, and
        // the division below is never by zero.
        const int wd = d.a * (255 - a) / 255, outA = a + wd;
        // Adding half the divisor rounds to nearest. 250 over 10 at alpha 128 gives (32000 + 1270
        // + 127) / 255 = 130.
        auto mix = [&](int sc, int dc) { return static_cast<uint8_t>((sc * a + dc * wd + outA / 2) / outA); };
        expected.SetPixel((x + 64) % 64, y,
                          {mix(st.tint.r, d.r), mix(st.tint.g, d.g), mix(st.tint.b, d.b), static_cast<uint8_t>(outA)});
      }
    }
    ASSERT_TRUE(StampCanvas(canvas, sprite, st.uv, shape, st.tint));
    ASSERT_TRUE(canvas == expected) << "stamp at " << st.uv.x << "," << st.uv.y;
  }
}

// The stamp rule written out pixel by pixel, painting columns in order (a stamp the whole
// way round paints its overlap twice).
Image StampedByTheRule(Image canvas, const Image& sprite, Vector2 uv, StampShape shape, Color32 tint) {
  // The canvas came in by value, so it is the working copy and the caller's image stays as it was.
  const int W = canvas.Width(), H = canvas.Height(), SW = sprite.Width(), SH = sprite.Height();
  const float hw = 0.5f * shape.widthU * static_cast<float>(W), hh = 0.5f * shape.heightV * static_cast<float>(H);
  const Vector2 c = CanvasPixel(canvas, uv);
  for (int y = static_cast<int>(std::floor(c.y - hh)); y <= static_cast<int>(std::ceil(c.y + hh)); ++y) {
    const int ty = static_cast<int>((static_cast<float>(y) + 0.5f - (c.y - hh)) * (static_cast<float>(SH) / (2 * hh)));
    if (y < 0 || y >= H || ty < 0 || ty >= SH) continue;
    for (int x = static_cast<int>(std::floor(c.x - hw)); x <= static_cast<int>(std::ceil(c.x + hw)); ++x) {
      const int tx =
          static_cast<int>((static_cast<float>(x) + 0.5f - (c.x - hw)) * (static_cast<float>(SW) / (2 * hw)));
      if (tx < 0 || tx >= SW) continue;
      const int a = sprite.GetPixel(tx, ty).a * tint.a / 255;
      if (a == 0) continue;
      // The remainder of a negative number is negative in C++, hence the second step: at width
      // 512, -3 becomes 509.
      const int px = ((x % W) + W) % W;
      // Read from the image being written, so a column reached a second time blends over its own
      // first result. The column order therefore matters.
      const Color32 d = canvas.GetPixel(px, y);
      const int wd = d.a * (255 - a) / 255, outA = a + wd;
      auto mix = [&](int sc, int dc) { return static_cast<uint8_t>((sc * a + dc * wd + outA / 2) / outA); };
      canvas.SetPixel(px, y, {mix(tint.r, d.r), mix(tint.g, d.g), mix(tint.b, d.b), static_cast<uint8_t>(outA)});
    }
  }
  return canvas;
}

// Every pairing of the canvas's alpha (one per row) with the stamp's coverage (one per
// column, 0..255 from a sprite read one to one) over varied colours, by tints of several
// alphas, then stamps the whole way round that wrap onto themselves: byte for byte the rule.
TEST(PaintStamp, EveryAlphaPairingBlendsByteForByteAsTheRule) {
  // The sprite's column number is its alpha, and below the canvas's row number is its alpha, so
  // one stamp over all the rows meets every pair.
  Image ramp(256, 1);
  for (int x = 0; x < 256; ++x) ramp.SetPixel(x, 0, {255, 255, 255, static_cast<uint8_t>(x)});
  Image start(512, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x)
      start.SetPixel(x, y,
                     {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(x * 13 + y), static_cast<uint8_t>(255 - x),
                      static_cast<uint8_t>(y)});
  // A tint alpha of 1 is the extreme case: only the sprite's fully opaque column still gives a
  // coverage above 0.
  const Color32 tints[] = {{200, 20, 10, 255}, {0, 90, 250, 128}, {255, 255, 255, 77}, {1, 254, 0, 1}};
  for (const Color32 tint : tints) {
    // Each tint starts from the untouched canvas; otherwise the rows would no longer hold their
    // own alpha.
    Image canvas = start;
    // Centred, half the way round: canvas column 128 + k reads the sprite's column k.
    ASSERT_TRUE(StampCanvas(canvas, ramp, {0.5f, 0.5f}, {1.0f, 0.5f}, tint));
    ASSERT_TRUE(canvas == StampedByTheRule(start, ramp, {0.5f, 0.5f}, {1.0f, 0.5f}, tint))
        << "tint alpha " << int{tint.a};
  }
  // The second and third centres lie near the seam, so the columns run past one end of the canvas
  // and carry on at the other.
  for (const float u : {0.5f, 0.03f, 0.999f}) {
    Image canvas = start;
    ASSERT_TRUE(StampCanvas(canvas, ramp, {u, 0.4f}, {0.7f, 1.0f}, tints[1]));
    ASSERT_TRUE(canvas == StampedByTheRule(start, ramp, {u, 0.4f}, {0.7f, 1.0f}, tints[1]))
        << "whole way round at " << u;
  }
}

// Sprites of every kind of width (a part of one vector, one, several, the widest read from
// registers, wider), each pixel's alpha its own, stamped at their own size and stretched over
// a canvas of mixed alphas: byte for byte the rule, whichever way the sprite's pixels are read.
TEST(PaintStamp, SpritesOfAnyWidthBlendByteForByteAsTheRule) {
  Image start(512, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 512; ++x)
      start.SetPixel(x, y,
                     {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 11 + x), static_cast<uint8_t>(x ^ y),
                      static_cast<uint8_t>((x * 5 + y * 17) % 256)});
  for (const int width : {1, 5, 16, 17, 33, 48, 63, 64, 65, 130}) {
    Image sprite(width, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < width; ++x)
        sprite.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>((x * 53 + y * 29 + 1) % 256)});
    for (const float across : {1.0f, 2.7f}) {
      const StampShape shape{0.5f, std::min(1.0f, across * static_cast<float>(width) / 512)};
      Image canvas = start;
      ASSERT_TRUE(StampCanvas(canvas, sprite, {0.3f, 0.5f}, shape, {30, 200, 90, 180}));
      ASSERT_TRUE(canvas == StampedByTheRule(start, sprite, {0.3f, 0.5f}, shape, {30, 200, 90, 180}))
          << "sprite " << width << " wide, stretched " << across << " times";
    }
  }
}

// The blend divides each channel's sum (below 256 times the divisor) by a multiply: for
// every divisor and every such sum it must give the integer quotient.
TEST(PaintStamp, ReciprocalMultiplyIsTheIntegerQuotient) {
  // The divisor is the resulting alpha, from 1 to 255. The sum is at most 255 times it plus half
  // of it, hence the bound of 256 * d. Exact multiples are the delicate ones: a product just under
  // 3 would be cut to 2.
  for (int d = 1; d < 256; ++d)
    for (int n = 0; n < 256 * d; ++n)
      ASSERT_EQ(static_cast<int>(static_cast<float>(n) * kStampReciprocals[static_cast<size_t>(d)]), n / d)
          << n << " / " << d;
}

// The same for the reciprocals the vector blend works out on this processor.
TEST(PaintStamp, VectorBlendReciprocalMultiplyIsTheIntegerQuotient) {
  const std::array<float, 256> k = StampBlendReciprocals();
  for (int d = 1; d < 256; ++d)
    for (int n = 0; n < 256 * d; ++n)
      ASSERT_EQ(static_cast<int>(static_cast<float>(n) * k[static_cast<size_t>(d)]), n / d) << n << " / " << d;
}

// Brush sprites are made for every level's tools: each call gives a picture of its own at
// the size asked for (painting into one never shows in the next), the same each time, a
// disc that is solid at its middle and clear in its corners, for more sizes than are kept.
TEST(BrushSprites, EachCallGivesItsOwnPictureOfTheSameDisc) {
  const struct {
    const char* what;
    std::shared_ptr<Image> (*make)(int);
  } makers[] = {{"spray", MakeSpraySprite}, {"brush", MakeBrushSprite}};
  for (const auto& maker : makers)
    for (const int size : {64, 16, 33, 64, 8, 100, 7, 16}) {
      const std::shared_ptr<Image> first = maker.make(size), second = maker.make(size);
      ASSERT_TRUE(first && second) << maker.what << " " << size;
      ASSERT_EQ(first->Width(), size) << maker.what;
      ASSERT_EQ(first->Height(), size) << maker.what;
      EXPECT_NE(first.get(), second.get()) << maker.what << " " << size;
      EXPECT_TRUE(*first == *second) << maker.what << " " << size;
      EXPECT_GT(first->GetPixel(size / 2, size / 2).a, 200) << maker.what << " " << size;
      EXPECT_EQ(first->GetPixel(0, 0).a, 0) << maker.what << " " << size;
      first->Fill({1, 2, 3, 4});
      EXPECT_TRUE(*maker.make(size) == *second) << maker.what << " " << size << ": painting one changed the next";
    }
}

TEST(PaintStamp, RefusedStampsLeaveTheCanvasAlone) {
  // Comparisons with nan are false, so a test for sizes of zero or less does not catch it. It
  // needs a check of its own.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vector2 uv;
    StampShape shape;
    bool emptySprite;
  } cases[] = {{"empty sprite", {0.5f, 0.5f}, {0.2f, 0.2f}, true},
               {"nan uv", {nan, 0.5f}, {0.2f, 0.2f}, false},
               {"zero size", {0.5f, 0.5f}, {0, 0.2f}, false},
               {"nan size", {0.5f, 0.5f}, {0.2f, nan}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image canvas(32, 32);
    // An image made without a size has no pixels to read.
    const Image none;
    EXPECT_FALSE(StampCanvas(canvas, c.emptySprite ? none : SolidSprite(), c.uv, c.shape, {255, 0, 0, 255}));
    EXPECT_EQ(PaintedIn(canvas, 0, 31, 0, 31), 0);
  }
}

TEST(PaintHold, PaintFlowsWhenTheRingIsFullAndAReleaseEmptiesIt) {
  PaintHold hold;
  hold.Start(1);
  // Counts the steps that returned false. The limit of 1000 in the loop ends the test if paint
  // never flows.
  int frames = 0;
  while (!hold.Step(1.0f / 60) && frames < 1000) ++frames;
  // Sixty steps fill the ring and paint follows a frame later. The range leaves room for rounding
  // in the sum of sixtieths.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 62);
  EXPECT_FLOAT_EQ(hold.Fill(), 1);

  hold.Start(1);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(hold.Step(1.0f / 60));
  EXPECT_NEAR(hold.Fill(), 0.5f, 0.02f);
  // Stopping drops the progress made, and the step below shows that an idle hold does not start by
  // itself.
  hold.Stop();
  EXPECT_FALSE(hold.Running());
  EXPECT_EQ(hold.Fill(), 0);
  EXPECT_FALSE(hold.Step(1.0f / 60));

  // No delay: the ring is full at once and paint flows on the next frame.
  hold.Start(0);
  EXPECT_EQ(hold.Fill(), 1);
  EXPECT_FALSE(hold.Step(1.0f / 60));
  EXPECT_TRUE(hold.Step(1.0f / 60));
}

// Puts a painter and its canvas on one object. Both pointers change with every Build, so anything
// reached through them has to be fetched again.
class PainterTest : public TestWorld {
 protected:
  Painter* painter = nullptr;
  TexturePainter* canvas = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Build();
  }
  void Build() {
    Load([this](engine::Scene& s) {
      auto* o = s.CreateObject("Painting");
      canvas = o->AddComponent<TexturePainter>();
      painter = o->AddComponent<Painter>();
      // Set while the scene is being built, so both are in place when the step after loading
      // starts the components.
      painter->texPaint = canvas;
      painter->brushDatas = BrushDatas::Default();
    });
    Step();
  }
  // Gives -1 when no brush needs a video. Callers check that before using it as an index.
  int LockedBrush() const {
    for (size_t i = 0; i < painter->brushDatas.m_BrushModels.size(); ++i)
      if (painter->brushDatas.m_BrushModels[i]._WithRV) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PainterTest, VideoLockedBrushOpensOnAWatchedVideoSavedUnlessSingleUse) {
  const int locked = LockedBrush();
  ASSERT_GE(locked, 0);
  for (bool uniqueUse : {false, true}) {
    SCOPED_TRACE(uniqueUse);
    // The first round saves its unlock; left in place, it would open the brush in the second round
    // without a video.
    engine::Settings::DeleteAll();
    Build();  // a new scene: a single-use unlock does not carry over
    // Taken after Build, which replaces the painter that owns the brush list.
    BrushModel& model = painter->brushDatas.m_BrushModels[static_cast<size_t>(locked)];
    model._UniqueUse = uniqueUse;
    painter->SetBrush(0);
    // A cancelled video changes nothing; the next pick asks again.
    engine::Sdk::SetRewardedVideoOutcome(false);
    painter->SetBrush(locked);
    // The answer does not have to come within the call; a few frames give it time to arrive.
    Step(3);
    EXPECT_EQ(painter->BrushSelected(), 0);
    EXPECT_FALSE(painter->BrushUnlocked(locked));
    engine::Sdk::SetRewardedVideoOutcome(true);
    painter->SetBrush(locked);
    Step(3);
    EXPECT_EQ(painter->BrushSelected(), locked);
    EXPECT_TRUE(painter->BrushUnlocked(locked));
    // A single-use unlock is known to the painter only, so nothing is written that a later scene
    // could read.
    EXPECT_EQ(engine::Settings::GetInt(model.GetSaveId(), 0), uniqueUse ? 0 : 1);
  }
}

TEST_F(PainterTest, BrushWithoutSpriteOrOutOfRangeIsLoggedAndPaintsNothing) {
  engine::LogCapture log;
  painter->brushDatas.m_BrushModels[0]._Sprite = nullptr;
  painter->SetBrush(0);
  engine::RaycastHit hit;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(canvas->Paint(painter->brushDatas.m_BrushModels[0], {1, 0, 0, 1}, {}, hit));
  // The capture also covers the SetBrush above, so selecting the brush and three tries at painting
  // make one error between them.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once, not every frame
  painter->SetBrush(99);
  EXPECT_EQ(painter->BrushSelected(), 0);
  EXPECT_TRUE(log.Contains("No brush 99", engine::LogLevel::Error));
  EXPECT_FALSE(painter->HasPaint());
}

}  // namespace

namespace {

// Build is left to the tests because one of them calls it twice. It does not clear the settings,
// so saved colours reach the second scene.
class PaletteTest : public TestWorld {
 protected:
  PaintingView* view = nullptr;
  std::vector<engine::Color> clicked;
  engine::ScopedSubscription sub;
  void Build() {
    Load([this](engine::Scene& s) {
      view = s.CreateObject("Palette")->AddComponent<PaintingView>();
      view->m_ColorButtonsData = ColorButtonsData::Default();
      // One swatch per colour, added in order, so a swatch and its colour share the same index.
      for (size_t i = 0; i < view->m_ColorButtonsData.m_ColorButtonDatas.size(); ++i) {
        auto* o = s.CreateObject("Swatch");
        auto* cb = o->AddComponent<ColorButton>();
        cb->colorImage = o->AddComponent<engine::ui::UIImage>();
        cb->button = o->AddComponent<engine::ui::Button>();
        view->images.push_back(cb);
      }
    });
    Step();
    // Subscribed after the first frame, so the list holds only what a test itself sets off. A
    // second Build replaces the subscription, and clicks are not recorded twice.
    sub = PaintingView::EventOnColorButtonClicked.Subscribe([this](engine::Color c) { clicked.push_back(c); });
  }
  int FirstLocked() const {
    const auto& d = view->m_ColorButtonsData.m_ColorButtonDatas;
    for (size_t i = 0; i < d.size(); ++i)
      if (!d[i].m_Unlocked) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PaletteTest, VideoUnlockedColourIsSavedButANewLevelStartsOnAFreeOne) {
  Build();
  const int locked = FirstLocked();
  ASSERT_GE(locked, 0);
  engine::Sdk::SetRewardedVideoOutcome(false);
  view->images[static_cast<size_t>(locked)]->OnClick();
  Step(3);
  // A cancelled video announces no colour, so painting goes on with the old one.
  EXPECT_TRUE(clicked.empty());
  engine::Sdk::SetRewardedVideoOutcome(true);
  view->images[static_cast<size_t>(locked)]->OnClick();
  Step(3);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(view->ActiveColorI(), locked);
  // The unlock is saved under the colour's index, so reordering the palette would move saved
  // unlocks to other colours.
  EXPECT_EQ(engine::Settings::GetInt("ColorButton" + std::to_string(locked)), 1);

  Build();  // the next level
  EXPECT_TRUE(view->images[static_cast<size_t>(locked)]->Unlocked());
  view->ShowPalette();
  EXPECT_EQ(view->ActiveColorI(), 0);  // a video colour is not the starting colour
  // The active colour's own button is switched off, so it cannot be picked again.
  EXPECT_FALSE(view->images[0]->button->interactable);
}

TEST_F(PaletteTest, ColourIndexOutOfRangeIsLoggedAndChangesNothing) {
  Build();
  // Colour 2 and not 0, so an index left alone can be told from one reset to the default.
  view->ColorButtonClick(2);
  clicked.clear();
  engine::LogCapture log;
  for (int i : {-1, 99}) view->ColorButtonClick(i);
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(view->ActiveColorI(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  // Written behind the view's back: the index is read from the settings on each call and checked
  // there, so 1000 falls back to 0.
  engine::Settings::SetInt(PaintingView::ActiveColorStr, 1000);  // a damaged save
  EXPECT_EQ(view->ActiveColorI(), 0);
}

}  // namespace

namespace {

TEST(ZonePicture, ZonesFollowTheProfileInPureKeyColours) {
  std::string why;
  // Each pair is a place along the piece and the radius there: a thin handle up to 0.3, widest at
  // 0.8.
  auto bat = TurnedProfile::Make(
      "bat", {{0, 0.14f}, {0.03f, 0.14f}, {0.06f, 0.08f}, {0.3f, 0.08f}, {0.6f, 0.16f}, {0.8f, 0.22f}, {1, 0.2f}}, why);
  ASSERT_TRUE(bat) << why;
  const std::vector<float> cuts = ZoneCuts(*bat);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_NEAR(cuts[0], 0.3f, 0.06f);  // handle to body
  EXPECT_NEAR(cuts[1], 0.8f, 0.06f);  // body to head
  const Image pic = MakeZonePicture(cuts, 64);
  // No blended colours are allowed where zones meet, because a pixel belongs to a zone by matching
  // its key.
  for (const Color32& c : pic.GetPixels())
    EXPECT_TRUE(std::find(kZoneKeys.begin(), kZoneKeys.end(), c) != kZoneKeys.end());
  // The cuts fall near rows 19 and 51 of 64, so rows 2, 32 and 62 lie well inside one zone each.
  EXPECT_EQ(pic.GetPixel(5, 2), kZoneKeys[0]);
  EXPECT_EQ(pic.GetPixel(5, 32), kZoneKeys[1]);
  EXPECT_EQ(pic.GetPixel(5, 62), kZoneKeys[2]);
}

TEST(ZonePicture, AMaskIsWhiteExactlyWhereThePictureHasItsKey) {
  const Color32 k0 = kZoneKeys[0], k1 = kZoneKeys[1], k2 = kZoneKeys[2], off{255, 0, 0, 254};
  const struct {
    int width;
    std::vector<Color32> pixels;
  } pictures[] = {
      // Key colours beside colours one step off in each channel, clear and white.
      {4,
       {k0, off, k1, {254, 0, 0, 255}, {0, 0, 0, 0}, k2, {0, 1, 255, 255}, {255, 255, 255, 255}, k0, {0, 255, 1, 255},
        k0, k2}},
      // Runs of one colour across rows, broken by another colour, and reaching the last pixel.
      {5, {k1, k1, k1, k1, k1, k1, k1, off, off, k2, k2, k2, k2, k2, k2, k0, k0, k0, k0, k0}},
  };
  for (const auto& picture : pictures) {
    const int w = picture.width, h = static_cast<int>(picture.pixels.size()) / w;
    Image pic(w, h);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
      pic.SetPixel(static_cast<int>(i) % w, static_cast<int>(i) / w, picture.pixels[i]);
    const auto masks = MakeZoneMasks(pic);
    for (size_t z = 0; z < kZoneKeys.size(); ++z) {
      const Color32 key = kZoneKeys[z];
      const ZoneMask& m = masks[z];
      ASSERT_EQ(m.texture.Width(), w);
      ASSERT_EQ(m.inverseTexture.Height(), h);
      std::vector<int> want;
      for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const bool in = picture.pixels[i] == key;
        if (in) want.push_back(static_cast<int>(i));
        const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        const Color32 white{255, 255, 255, 255}, clear{0, 0, 0, 0};
        EXPECT_EQ(m.texture.GetPixel(x, y), in ? white : clear) << w << " " << i;
        EXPECT_EQ(m.inverseTexture.GetPixel(x, y), in ? clear : white) << w << " " << i;
      }
      EXPECT_EQ(m.whitePixelIndexs, want) << w;
    }
  }
}

class ZoneTest : public TestWorld {
 protected:
  StencilTextureManager* zones = nullptr;
  // Shared with the component, so writing to this image is the same as painting on the piece.
  std::shared_ptr<engine::Texture> canvas = std::make_shared<engine::Texture>(Image(8, 8));
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      zones = s.CreateObject("Zones")->AddComponent<StencilTextureManager>();
      zones->m_VarnishTexture = canvas;
    });
    Step();
  }
};

TEST_F(ZoneTest, BakingKeepsThePaintInsideTheZoneOnlyAndTheNextZoneStartsClean) {
  // On 8 rows the cuts give zone 0 rows 0 to 3, zone 1 rows 4 and 5, and zone 2 rows 6 and 7.
  zones->SetUpZones(MakeZonePicture({0.5f, 0.75f}, 8), "test");
  int cleared = 0;
  engine::ScopedSubscription sub = StencilTextureManager::EventOnStepOver.Subscribe([&] {
    ++cleared;
    // The handler wipes the canvas, so the paint has to be copied into the mask before this event
    // fires; the baked pixels below prove that order.
    canvas->GetImage().Fill({});
  });
  StencilShaderTextures sent;
  engine::ScopedSubscription sub2 =
      StencilTextureManager::OnNextStencilStep.Subscribe([&](const StencilShaderTextures& t) { sent = t; });
  canvas->GetImage().Fill({200, 10, 10, 255});  // paint everywhere, inside and outside zone 0
  zones->OnNextStepClicked();
  ASSERT_TRUE(sent.varnishMask);
  const Image& baked = sent.varnishMask->GetImage();
  EXPECT_EQ(baked.GetPixel(3, 0), (Color32{200, 10, 10, 255}));  // inside zone 0 (rows 0-3)
  EXPECT_EQ(baked.GetPixel(3, 3), (Color32{200, 10, 10, 255}));
  EXPECT_EQ(baked.GetPixel(3, 4).a, 0);  // outside: not kept
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(zones->CurrentStencilIndex(), 1);
  // The stencil sent is already the next zone's: opaque from row 4 on, clear in row 3.
  EXPECT_EQ(sent.stencilTexture->GetImage().GetPixel(0, 4), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(sent.stencilTexture->GetImage().GetPixel(0, 3).a, 0);
  EXPECT_FLOAT_EQ(zones->ZoneCoverage(0), 1);
  // Paint was laid over zone 1 as well, but it was outside the zone being baked and does not
  // count.
  EXPECT_FLOAT_EQ(zones->ZoneCoverage(1), 0);
  zones->OnNextStepClicked();
  EXPECT_TRUE(zones->IsOnLastStep());
  zones->OnNextStepClicked();  // nothing after the last zone
  EXPECT_EQ(zones->CurrentStencilIndex(), 2);
}

// A key colour missing from the picture gives an empty zone: nothing can be painted there,
// so it is no step. Painting starts at the first zone with pixels, the next-zone action goes
// past the empty ones and is not offered when only empty zones follow.
TEST_F(ZoneTest, EmptyZonesAreSkippedAndTheNextZoneIsOfferedOnlyWhenOneWithPixelsFollows) {
  struct Case {
    const char* name;
    std::vector<int> keys;     // the key colours of the picture's bands, bottom up
    std::vector<int> visited;  // the zones painted, in order
  };
  const Case cases[] = {
      {"all three", {0, 1, 2}, {0, 1, 2}}, {"no blue", {0, 1}, {0, 1}}, {"no red", {1, 2}, {1, 2}},
      {"no green", {0, 2}, {0, 2}},        {"green only", {1}, {1}},
  };
  auto* button = ActiveScene().CreateObject("NextZone");
  zones->nextZoneButton = button;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image picture(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        picture.SetPixel(x, y, kZoneKeys[static_cast<size_t>(c.keys[static_cast<size_t>(y) * c.keys.size() / 8])]);
    zones->SetUpZones(picture, c.name);
    ASSERT_EQ(zones->ZoneCount(), 3);  // always three, some of them empty
    GameEvents::EventOnPainting.Fire();
    std::vector<int> visited{zones->CurrentStencilIndex()};
    for (int step = 0; step < 3 && button->activeSelf(); ++step) {
      zones->OnNextStepClicked();
      visited.push_back(zones->CurrentStencilIndex());
    }
    EXPECT_EQ(visited, c.visited);
    EXPECT_TRUE(zones->IsOnLastStep());
    EXPECT_FALSE(button->activeSelf());
    for (int z : visited) EXPECT_GT(zones->ZonePixels(z), 0) << "zone " << z;
    GameEvents::EventOnPaintingEnd.Fire();
  }
}

TEST_F(ZoneTest, PictureWithoutKeyColoursOrOfTheWrongSizeIsLoggedAndBandsAreUsed) {
  // The first has the canvas's size but no key colour; the second is refused for being 4 by 4
  // against a canvas of 8 by 8.
  for (const Image& bad : {Image(8, 8, Color32{10, 200, 30, 255}), Image(4, 4, Color32{255, 0, 0, 255})}) {
    // Made anew for each picture, so each has to log its own error.
    engine::LogCapture log;
    zones->SetUpZones(bad, "bad");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(zones->PictureName(), "default");
    // The bands used instead must leave no zone empty, or there would be a step with nothing to
    // paint.
    for (int z = 0; z < 3; ++z) EXPECT_GT(zones->ZonePixels(z), 0);
  }
}

}  // namespace

namespace {

class RevealTest : public TestWorld {
 protected:
  StencilTextureControl* control = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) { control = s.CreateObject("Reveal")->AddComponent<StencilTextureControl>(); });
    Step();
  }
};

TEST_F(RevealTest, SidewaysDragTurnsThePieceOnceRoundAndNoFurther) {
  std::vector<float> shares;
  int pressed = 0, ended = 0;
  engine::ScopedSubscription a =
      StencilTextureControl::EventOnStencilUpdate.Subscribe([&](float x) { shares.push_back(x); });
  engine::ScopedSubscription b = StencilTextureControl::EventOnStencilPress.Subscribe([&] { ++pressed; });
  engine::ScopedSubscription c = StencilControl::EventOnEnd.Subscribe([&] { ++ended; });
  // Degrees per unit of drag: 1.5 units turn the piece by 180, from -1 to 179.
  control->sensivity = 120;
  GameEvents::EventOnStencil.Fire();
  EXPECT_EQ(pressed, 1);
  DragReader::EventOnDragCamSpace.Fire({1, 0});  // before the first touch: ignored
  EXPECT_TRUE(shares.empty());
  DragReader::EventOnPointerDown.Fire();
  DragReader::EventOnDragCamSpace.Fire({1.5f, 0});
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_NEAR(shares[0], 179.0f / 360, 1e-4f);  // from -1 degree
  // This would be 1200 degrees back; the starting angle is also the lower limit.
  DragReader::EventOnDragCamSpace.Fire({-10, 0});
  EXPECT_FLOAT_EQ(control->Angle(), -1);
  // 6000 degrees forward stops at the upper limit, where the share reported is exactly 1.
  DragReader::EventOnDragCamSpace.Fire({50, 0});
  EXPECT_FLOAT_EQ(control->Angle(), control->maxAngle);
  EXPECT_FLOAT_EQ(shares.back(), 1);
  GameEvents::EventOnFinal.Fire();
  EXPECT_EQ(ended, 1);
  // If it still turned, this drag would bring the angle back down to -1.
  DragReader::EventOnDragCamSpace.Fire({-50, 0});  // after the end: no more turning
  EXPECT_FLOAT_EQ(control->Angle(), control->maxAngle);
}

}  // namespace
