#include <gtest/gtest.h>

#include "engine/particles/BlitSimd.h"
#include "engine/particles/ParticleBlit.h"
#include "render/EverySimdTarget.h"
#include "render/PixelDiff.h"
#include "render/ScalarDraw2D.h"

using namespace engine;

namespace {

// Mostly clear with soft edges and one opaque corner, every channel varying.
Image Chip(int w, int h, bool corner = true) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int a = std::clamp(300 - 40 * std::abs(x - w / 2) - 9 * std::abs(y - h / 3), 0, 255);
      img.SetPixel(x, y,
                   {static_cast<uint8_t>(x * 29 + y), static_cast<uint8_t>(255 - y * 9), static_cast<uint8_t>(x * y),
                    static_cast<uint8_t>(a)});
    }
  if (corner) img.SetPixel(0, 0, {255, 255, 255, 255});
  return img;
}

}  // namespace

// Particles blended a vector at a time must give the bytes of the pixel-by-pixel walk:
// turned by all kinds of angles, at sub-pixel places, cut by each screen edge, tiny and at
// the largest size that still takes the nearest texel, under tints from clear to full.
TEST(BlitSimd, ParticlesMatchThePixelByPixelWalkByteForByte) {
  struct Case {
    const char* name;
    float cx, cy, size, degrees;
  } cases[] = {
      {"upright", 33.5f, 26.5f, 20, 0},      {"sub-pixel", 30.27f, 24.81f, 23.3f, 0},
      {"quarter", 31.4f, 25.6f, 21, 90},     {"minus quarter", 31.4f, 25.6f, 21, -90},
      {"half", 29.9f, 27.1f, 19, 180},       {"odd angle", 32.13f, 23.77f, 26.4f, 33.3f},
      {"nearly upright", 30, 26, 24, 0.01f}, {"many turns", 30, 26, 22, 1000.5f},
      {"off the left", 3.2f, 26, 25, 17},    {"off the right", 63.6f, 26, 25, 200},
      {"off the bottom", 33, 2.4f, 25, 301}, {"off the top", 33, 51.3f, 25, 47},
      {"tiny", 20.3f, 20.6f, 0.8f, 45},      {"largest nearest", 33, 26, 24 * 1.5f, 71},
      {"sliver", 40.5f, 30.5f, 2.2f, 12.5f}, {"drawn as a sprite", 31.2f, 25.7f, 24 * 1.6f, 23},
  };
  const Color tints[] = {{1, 1, 1, 1}, {0.85f, 0.6f, 0.35f, 0.7f}, {1, 0, 0.5f, 0.002f}, {0.3f, 0.9f, 1, 0}};
  // Told where the texture shows or not, with texels up to its edge and with clear edges.
  const Texture chips[] = {Texture(Chip(24, 17), FilterMode::Point), Texture(Chip(24, 17, false), FilterMode::Point),
                           Texture(Chip(24, 17, false), FilterMode::Bilinear)};
  ForEverySimdTarget([&] {
    for (const Texture& chip : chips) {
      const TexelBox shown = ShownTexels(chip.GetImage());
      for (const Case& c : cases)
        for (const Color& tint : tints) {
          Image expected = pixel_diff::Background(67, 53), got = expected, boxed = expected;
          scalar_draw2d::BlitParticle(expected, chip, c.cx, c.cy, c.size, c.degrees, tint);
          BlitParticle(got, chip, c.cx, c.cy, c.size, c.degrees, tint);
          BlitParticle(boxed, chip, c.cx, c.cy, c.size, c.degrees, tint, &shown);
          EXPECT_EQ(pixel_diff::Differences(got, expected), "") << c.name << ", tint alpha " << tint.a;
          EXPECT_EQ(pixel_diff::Differences(boxed, expected), "")
              << c.name << ", tint alpha " << tint.a << ", shown texels " << shown.x0 << ".." << shown.x1 << " x "
              << shown.y0 << ".." << shown.y1;
        }
    }
  });
}

// A long run crosses the chunks the coordinates are worked out in; the steps must carry
// on across them as one walk.
TEST(BlitSimd, LongRunsStepAcrossChunksAsOneWalk) {
  Image texture(300, 1);
  for (int x = 0; x < 300; ++x) texture.SetPixel(x, 0, {static_cast<uint8_t>(x), 7, static_cast<uint8_t>(x / 2), 255});
  ForEverySimdTarget([&] {
    Image row(250, 1), expected(250, 1);
    BlitParticleRun(row.Row(0), 3, 240, -2.3f, 0.5f, 1.0f / 0.83f, 0, texture, {});
    float u = -2.3f;
    for (int x = 3; x <= 240; ++x, u += 1.0f / 0.83f)
      if (u >= 0 && u < 300) expected.SetPixel(x, 0, texture.GetPixel(static_cast<int>(u), 0));
    EXPECT_EQ(pixel_diff::Differences(row, expected), "");
  });
}

// Runs drawn a vector at a time where no coordinate comes near a whole number, and walked
// from the first vector where one does, must give the bytes of the pixel-by-pixel walk:
// coordinates that stay clear of whole numbers, that creep towards one mid-run, that start
// on one, and that cross the texture's edges.
TEST(BlitSimd, RunsThatNearAWholeTexelPartWayGiveTheWalksBytes) {
  struct Case {
    const char* name;
    float u, v, dudx, dvdx;
    int first, last;
  } cases[] = {
      {"clear of whole numbers", 0.1f, 0.5f, 0.25f, 0, 2, 200},
      {"creeping up to one", 0.3f, 0.5f, 0.0123f, 0, 0, 240},
      {"creeping down across", 40.6f, 0.5f, -0.0171f, 0, 5, 230},
      {"on one from the start", 3.0f, 0.5f, 0.5f, 0, 1, 150},
      {"turned, both coordinates moving", 12.2f, 0.4f, 0.61f, 0.0037f, 0, 235},
      {"in and out of the texture", -7.9f, 0.5f, 1.37f, 0, 0, 245},
  };
  Image texture(300, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 300; ++x)
      texture.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(7 + 90 * y), static_cast<uint8_t>(x / 2),
                              static_cast<uint8_t>(x % 3 == 0 ? 255 : 130)});
  const ByteTint tint{200, 255, 90, 230};
  ForEverySimdTarget([&] {
    for (const Case& c : cases) {
      Image row = pixel_diff::Background(250, 1), expected = row;
      BlitParticleRun(row.Row(0), c.first, c.last, c.u, c.v, c.dudx, c.dvdx, texture, tint);
      float u = c.u, v = c.v;
      for (int x = c.first; x <= c.last; ++x, u += c.dudx, v += c.dvdx) {
        if (!(u >= 0 && v >= 0 && u < 300 && v < 2)) continue;
        const Color32 t = texture.GetPixel(static_cast<int>(u), static_cast<int>(v));
        auto div255 = [](int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; };
        const int a = div255(t.a * tint.a);
        if (a == 0) continue;
        Color32& d = expected.Row(0)[x];
        const int keep = 255 - a;
        d.r = static_cast<uint8_t>(div255(div255(t.r * tint.r) * a + d.r * keep));
        d.g = static_cast<uint8_t>(div255(div255(t.g * tint.g) * a + d.g * keep));
        d.b = static_cast<uint8_t>(div255(div255(t.b * tint.b) * a + d.b * keep));
        d.a = static_cast<uint8_t>(a + div255(d.a * keep));
      }
      EXPECT_EQ(pixel_diff::Differences(row, expected), "") << c.name;
    }
  });
}
