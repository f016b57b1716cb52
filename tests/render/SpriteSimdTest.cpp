#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EverySimdTarget.h"
#include "PixelDiff.h"
#include "ScalarDraw2D.h"
#include "engine/render/Draw2D.h"
#include "engine/render/SpriteSimd.h"

using namespace engine;

namespace {

// A chip-like texture: a mostly clear crescent with a soft edge and varied colours, so
// clear texels, partial alpha and opaque texels all occur.
Image Crescent(int w, int h, bool corner = true) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
      const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
      const float outer = 0.5f - std::sqrt(fx * fx + fy * fy) * 1.1f;
      const float inner = std::sqrt((fx - 0.2f) * (fx - 0.2f) + fy * fy) - 0.3f;
      const float a = std::clamp(std::min(outer, inner) * 6.0f, 0.0f, 1.0f);
      img.SetPixel(x, y,
                   {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(200 - y * 5),
                    static_cast<uint8_t>(x * y), static_cast<uint8_t>(a * 255.0f)});
    }
  if (corner) img.SetPixel(w - 1, h - 1, {255, 255, 255, 255});  // an opaque corner for the wrap to reach
  return img;
}

struct Geometry {
  const char* name;
  Rect rect;
  float degrees;
  Vector2 pivot;
  Rect uv;
};

}  // namespace

// Every sprite drawn through the vector kernels must give the bytes of the one-pixel
// formula: turned and upright, at sub-pixel places, clipped by each screen edge, tiny and
// huge, in every filter and wrap mode and under tints from clear to over-bright.
TEST(SpriteSimd, SpritesMatchTheOnePixelFormulaByteForByte) {
  const Geometry geometries[] = {
      {"upright", {10.3f, 7.6f, 33.2f, 29.1f}, 0, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"whole turn", {5.5f, 4.25f, 40, 30}, 360, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"quarter", {12.2f, 9.7f, 30, 22}, 90, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"minus quarter", {12.2f, 9.7f, 30, 22}, -90, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"half", {11, 8, 31, 27}, 180, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"odd angle", {9.37f, 11.81f, 36.4f, 25.3f}, 33.3f, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"nearly upright", {9.5f, 6.5f, 40, 32}, 0.01f, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"nearly whole", {9.5f, 6.5f, 40, 32}, 359.99f, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"many turns", {14, 10, 25, 25}, 765.5f, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"corner pivot", {20, 15, 30, 18}, -127, {0, 1}, {0, 0, 1, 1}},
      {"far pivot", {20, 15, 12, 10}, 61, {2.5f, -1.5f}, {0, 0, 1, 1}},
      {"off the left", {-17.6f, 12.1f, 34, 30}, 21, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"off the right", {51.3f, 10.2f, 34, 30}, 200, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"off the bottom", {18.4f, -19.9f, 30, 34}, 300, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"off the top", {18.4f, 38.3f, 30, 34}, 47, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"upright off every edge", {-6.3f, -5.2f, 81, 66}, 0, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"tiny", {30.4f, 20.6f, 0.7f, 1.3f}, 45, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"tiny upright", {30.4f, 20.6f, 0.7f, 1.3f}, 0, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"huge", {-3000.5f, -2500.25f, 6100, 5000}, 12.5f, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"huge upright", {-1000.5f, -800.25f, 2100, 1900}, 0, {0.5f, 0.5f}, {0, 0, 1, 1}},
      {"part of the texture", {8, 9, 40, 30}, 15, {0.5f, 0.5f}, {0.25f, 0.125f, 0.5f, 0.625f}},
      {"texture tiled", {8, 9, 40, 30}, -75, {0.5f, 0.5f}, {-0.5f, 0.25f, 2.5f, 1.75f}},
      {"mirrored texture", {8, 9, 40, 30}, 0, {0.5f, 0.5f}, {1, 1, -1, -1}},
      {"far texture coordinates", {8, 9, 40, 30}, 5, {0.5f, 0.5f}, {-3e6f, 4e6f, 1e7f, 1}},
  };
  const Color tints[] = {{1, 1, 1, 1}, {0.9f, 0.6f, 0.3f, 0.55f}, {1, 1, 1, 0}, {2.5f, -0.5f, 1, 1.7f}};
  // A chip-sized texture, with and without texels up to its edges, and the smallest ones.
  const Image sources[] = {Crescent(32, 29), Crescent(32, 29, false), Crescent(1, 1), Crescent(3, 2)};
  ForEverySimdTarget([&] {
    for (const Image& source : sources)
      for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
        for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
          const Texture tex(source, filter, wrap);
          const TexelBox shown = ShownTexels(source);
          for (const Geometry& g : geometries)
            for (const Color& tint : tints) {
              Image expected = pixel_diff::Background(67, 53), got = expected, boxed = expected;
              scalar_draw2d::DrawSprite(expected, tex, g.rect, g.uv, tint, g.degrees, g.pivot);
              DrawSprite(got, tex, g.rect, g.uv, tint, g.degrees, g.pivot);
              // Told where the texture shows, it skips pixels but draws the same bytes.
              DrawSprite(boxed, tex, g.rect, g.uv, tint, g.degrees, g.pivot, &shown);
              const std::string what = std::string(g.name) + ", filter " + std::to_string(static_cast<int>(filter)) +
                                       ", wrap " + std::to_string(static_cast<int>(wrap)) + ", tint alpha " +
                                       std::to_string(tint.a) + ", texture " + std::to_string(source.Width()) + "x" +
                                       std::to_string(source.Height());
              EXPECT_EQ(pixel_diff::Differences(got, expected), "") << what;
              EXPECT_EQ(pixel_diff::Differences(boxed, expected), "") << what << ", told where it shows";
            }
        }
  });
}

// The run a turned row visits is found from the rect's edges: it must hold every pixel the
// per-pixel test accepts, for rows crossing the rect at all angles.
TEST(SpriteSimd, TurnedRowRunsHoldEveryPixelInsideTheSprite) {
  for (float degrees = 0.5f; degrees < 360.0f; degrees += 7.25f) {
    const float rad = degrees * kDeg2Rad;
    SpriteMapping m;
    m.turned = true;
    m.width = 23.5f;
    m.height = 9.25f;
    m.originX = 40.3f;
    m.originY = 31.7f;
    m.cosA = std::cos(rad);
    m.sinA = std::sin(rad);
    m.pivotX = m.width * 0.5f;
    m.pivotY = m.height * 0.5f;
    for (int y = 0; y < 64; ++y) {
      int first, end;
      TurnedSpriteRun(m, y, 0, 80, first, end);
      const float dy = static_cast<float>(y) + 0.5f - m.originY;
      for (int x = 0; x < 80; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - m.originX;
        const float lx = m.cosA * dx + m.sinA * dy + m.pivotX, ly = -m.sinA * dx + m.cosA * dy + m.pivotY;
        const bool inside = lx >= 0 && lx < m.width && ly >= 0 && ly < m.height;
        if (inside) {
          ASSERT_TRUE(x >= first && x < end) << degrees << " degrees, row " << y << ", pixel " << x;
        }
      }
      // The run is the rect's chord with a couple of pixels of slack, not the whole row.
      if (end > first) {
        EXPECT_LE(end - first, 30) << degrees << " degrees, row " << y;
      }
    }
  }
}
