/*
 * Draws sprites, rounded rects, soft shadows and particles with plain loops that hold no state
 * between calls. Each draw rejects empty shapes, turns its float bounds into a pixel range clipped
 * to the target, then walks the rows and blends into them. The rounded-rect fill and stroke share
 * one walker and differ in the coverage function they hand it, and large particles are passed on
 * to the sprite path. Results depend on the exact order of the float operations, so even an
 * algebraically equal rewrite can change the bytes the tests compare.
 */
#pragma once
// The one-pixel-at-a-time forms of the 2D kernels, kept as the reference the vector
// kernels must match byte for byte: a turned or upright sprite tested and shaded pixel by
// pixel over its whole bounding box; rounded rects' edges and soft shadows blended pixel
// by pixel; particles blended in integers pixel by pixel.
#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/PixelBlend.h"

namespace scalar_draw2d {

using namespace engine;

// Finds the pixels whose centres lie in [lo, hi), clipped to 0..size. A centre on the low edge is
// in and one on the high edge is out: 2.5 to 5.5 gives first = 2 and end = 5, so pixels 2, 3 and
// 4.
inline void PixelSpan(float lo, float hi, int size, int& first, int& end) {
  auto edge = [size](float v) {
    // Clamped while still a float, because converting a float outside int's range is undefined.
    float c = std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(size) + 1.0f));
    return std::clamp(static_cast<int>(c), 0, size);
  };
  first = edge(lo);
  // A reversed span comes out empty, with end equal to first. FillCoverage relies on this when its
  // inset eats up the whole rect.
  end = std::max(first, edge(hi));
}

inline void DrawSprite(Image& target, const Texture& texture, const Rect& rect, const Rect& uvRect, Color tint,
                       float rotationDegrees, Vector2 pivot = {0.5f, 0.5f}) {
  // Written as a negated test so that NaN sizes are refused too.
  if (!(rect.width > 0 && rect.height > 0)) return;
  const float w = rect.width, h = rect.height;
  auto shadePixel = [&](Color32& dst, float lx, float ly) {
    // lx and ly are measured from the rect's own corner, so both paths below map the texture
    // alike. A negative uv width mirrors it: from x = 1 with width -1, u runs from 1 down to 0.
    const float u = uvRect.x + lx / w * uvRect.width, v = uvRect.y + ly / h * uvRect.height;
    if (texture.SampleIsClear(u, v)) return;
    BlendOver(dst, texture.Sample(u, v) * tint);
  };
  // Whole turns become 0 and take the upright path; 765.5 becomes 45.5, and negative angles keep
  // their sign.
  const float turns = std::fmod(rotationDegrees, 360.0f);
  if (turns == 0.0f) {
    int x0, x1, y0, y1;
    PixelSpan(rect.x, rect.XMax(), target.Width(), x0, x1);
    PixelSpan(rect.y, rect.YMax(), target.Height(), y0, y1);
    for (int y = y0; y < y1; ++y) {
      Color32* row = target.Row(y);
      const float ly = static_cast<float>(y) + 0.5f - rect.y;
      for (int x = x0; x < x1; ++x) shadePixel(row[x], static_cast<float>(x) + 0.5f - rect.x, ly);
    }
    return;
  }
  const float rad = turns * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  // The pivot is a fraction of the rect's size and may lie outside 0..1, which places it outside
  // the sprite.
  const Vector2 pivotLocal{pivot.x * w, pivot.y * h};
  const Vector2 pivotWorld = rect.Min() + pivotLocal;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, h}, Vector2{w, h}}) {
    Vector2 d = corner - pivotLocal;
    Vector2 p{pivotWorld.x + c * d.x - s * d.y, pivotWorld.y + s * d.x + c * d.y};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0, x1, y0, y1;
  // These bounds only limit the walk. The extra pixel on the high side allows for rounding in the
  // turned corners, and the inside test in the loop decides.
  PixelSpan(minX, maxX + 1, target.Width(), x0, x1);
  PixelSpan(minY, maxY + 1, target.Height(), y0, y1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = target.Row(y);
    const float dy = static_cast<float>(y) + 0.5f - pivotWorld.y;
    for (int x = x0; x < x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - pivotWorld.x;
      // The inverse of the rotation applied to the corners, taking a pixel centre back into the
      // upright rect. At 90 degrees, a pixel 5 below or above the pivot in y (dy = 5) lands 5
      // along the sprite's width.
      const float lx = c * dx + s * dy + pivotLocal.x, ly = -s * dx + c * dy + pivotLocal.y;
      if (lx >= 0 && lx < w && ly >= 0 && ly < h) shadePixel(row[x], lx, ly);
    }
  }
}

// Coverage on the pixels near the outline; pixels deeper inside than `inset` are filled
// solid (fillInterior) or left alone.
template <class CoverageFn>
void FillCoverage(Image& target, const Rect& rect, float inset, bool fillInterior, Color color, CoverageFn&& coverage) {
  int x0, x1, y0, y1;
  // One pixel wider than the rect on each side, since coverage fades out just beyond the outline.
  PixelSpan(rect.x - 1, rect.XMax() + 1, target.Width(), x0, x1);
  PixelSpan(rect.y - 1, rect.YMax() + 1, target.Height(), y0, y1);
  int ix0, ix1, iy0, iy1;
  // The inner block that needs no coverage test. A 10-wide rect at x = 0 with inset 5 asks for 6
  // to 4, which is empty, so all its rows go through coverage.
  PixelSpan(rect.x + inset + 1, rect.XMax() - inset - 1, target.Width(), ix0, ix1);
  PixelSpan(rect.y + inset + 1, rect.YMax() - inset - 1, target.Height(), iy0, iy1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = target.Row(y);
    const float py = static_cast<float>(y) + 0.5f;
    auto edgePixels = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        float a = coverage(static_cast<float>(x) + 0.5f, py);
        if (a <= 0.0f) continue;
        // Coverage grows past 1 deeper inside the shape, so it is capped before scaling the alpha.
        BlendOver(row[x], {color.r, color.g, color.b, color.a * std::min(a, 1.0f)});
      }
    };
    if (y < iy0 || y >= iy1 || ix0 >= ix1) {
      edgePixels(x0, x1);
      continue;
    }
    edgePixels(x0, ix0);
    if (fillInterior) {
      if (color.a >= 1.0f)
        std::fill(row + ix0, row + ix1, Color32::From(color));
      else
        for (int x = ix0; x < ix1; ++x) BlendOver(row[x], color);
    }
    edgePixels(ix1, x1);
  }
}

inline void FillRoundedRect(Image& target, const Rect& rect, float radius, Color color) {
  if (!(rect.width > 0 && rect.height > 0)) return;
  const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
  // A radius over half the shorter side would make the corners overlap: a 40 x 20 rect with radius
  // 30 uses 10.
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const Vector2 center = rect.Center();
  FillCoverage(target, rect, r, true, color,
               [&](float px, float py) { return 0.5f - RoundedBoxDistance(px - center.x, py - center.y, hx, hy, r); });
}

inline void StrokeRoundedRect(Image& target, const Rect& rect, float radius, float thickness, Color color) {
  if (!(rect.width > 0 && rect.height > 0) || thickness <= 0) return;
  const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const float half = thickness * 0.5f;
  const Vector2 center = rect.Center();
  // The inset must clear both the corner curve and the stroke's own width, or the skipped interior
  // would cut into the line.
  FillCoverage(target, rect, std::max(r, thickness), false, color, [&](float px, float py) {
    float d = RoundedBoxDistance(px - center.x, py - center.y, hx, hy, r);
    // Turns the distance to the outline into the distance to a band lying just inside it. With
    // thickness 4, d = 0 and d = -4 both give coverage 0.5, d = -2 gives 2.5, and d = -5 gives
    // -0.5, which is skipped.
    return 0.5f - (std::fabs(d + half) - half);
  });
}

// The shadow's fade and blend for every pixel of its reach, none skipped under the face.
inline void DrawSoftShadow(Image& target, const Rect& shape, float radius, float softness, Color color) {
  if (shape.width <= 0 || shape.height <= 0 || color.a <= 0) return;
  // Keeps the division below away from zero and the fade at least one pixel wide.
  const float soft = std::max(softness, 1.0f);
  const float hx = shape.width * 0.5f, hy = shape.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const Vector2 c = shape.Center();
  // The fade reaches zero at half the softness outside the shape; the extra pixel is margin.
  const float reach = soft * 0.5f + 1.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.x - reach)));
  const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(shape.XMax() + reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.y - reach)));
  const int y1 = std::min(target.Height(), static_cast<int>(std::ceil(shape.YMax() + reach)));
  const float invSoft = 1.0f / soft;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - c.y;
    for (int x = x0; x < x1; ++x) {
      const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - c.x, py, hx, hy, r);
      const float t = std::clamp(0.5f - d * invSoft, 0.0f, 1.0f);
      // Smoothstep eases both ends of the fade: t = 0.25 gives 0.0625 * 2.5 = 0.156.
      const float fade = t <= 0 ? 0.0f : t * t * (3.0f - 2.0f * t);
      if (fade > 0) BlendOver(target.Row(y)[x], {color.r, color.g, color.b, color.a * fade});
    }
  }
}

// A particle: the nearest texel, blended in integers, pixel by pixel along each row's run.
inline void BlitParticle(Image& target, const Texture& texture, float cx, float cy, float size, float rotationDegrees,
                         Color tint) {
  // Division by 255 with rounding, done with shifts, for products from 0 to 255 * 255. For 65025:
  // 65153 >> 8 is 254, and 65407 >> 8 is 255.
  auto div255 = [](int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; };
  auto toByte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Narrows lo..hi to the steps i where start + step * i lies in [0, size), with one step of slack
  // each side for rounding. Start -3, step 0.5 and size 8 give 6 to 22, widened to 5 to 23.
  auto clipRun = [](float start, float step, float size, float& lo, float& hi) {
    // The coordinate hardly changes along the row, so the run is kept whole or emptied, and the
    // division by step is avoided.
    if (std::fabs(step) < 1e-12f) {
      if (!(start >= 0 && start < size)) hi = lo - 1;
      return;
    }
    float a = -start / step, b = (size - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, std::floor(a) - 1);
    hi = std::min(hi, std::ceil(b) + 1);
  };
  const Image& tex = texture.GetImage();
  const int tw = tex.Width(), th = tex.Height();
  if (tw == 0 || th == 0 || !(size > 0)) return;
  if (size > 1.5f * static_cast<float>(std::max(tw, th))) {
    scalar_draw2d::DrawSprite(target, texture, {cx - size * 0.5f, cy - size * 0.5f, size, size}, {0, 0, 1, 1}, tint,
                              rotationDegrees);
    return;
  }
  const int tr = toByte(tint.r), tg = toByte(tint.g), tb = toByte(tint.b), ta = toByte(tint.a);
  if (ta == 0) return;
  const float rad = std::fmod(rotationDegrees, 360.0f) * kDeg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  // Half the side of the box around a turned square: size 10 at 45 degrees reaches about 7.07 each
  // way.
  const float half = size * 0.5f * (std::fabs(c) + std::fabs(s));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - half)));
  const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(cx + half)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - half)));
  const int y1 = std::min(target.Height(), static_cast<int>(std::ceil(cy + half)));
  if (x0 >= x1 || y0 >= y1) return;
  const float su = static_cast<float>(tw) / size, sv = static_cast<float>(th) / size;
  // Texels moved per pixel in x and y: the inverse rotation scaled by texels per pixel.
  const float dudx = c * su, dvdx = -s * sv, dudy = s * su, dvdy = c * sv;
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  for (int y = y0; y < y1; ++y) {
    const float dx = static_cast<float>(x0) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
    // The texture position at the centre of pixel x0; adding fw * 0.5 puts the texture's middle at
    // cx, cy.
    const float u0 = dx * dudx + dy * dudy + fw * 0.5f;
    const float v0 = dx * dvdx + dy * dvdy + fh * 0.5f;
    float lo = 0, hi = static_cast<float>(x1 - x0 - 1);
    clipRun(u0, dudx, fw, lo, hi);
    clipRun(v0, dvdx, fh, lo, hi);
    if (lo > hi) continue;
    const int first = x0 + static_cast<int>(std::ceil(lo)), last = x0 + static_cast<int>(std::floor(hi));
    float u = u0 + dudx * static_cast<float>(first - x0), v = v0 + dvdx * static_cast<float>(first - x0);
    Color32* row = target.Row(y);
    // u and v advance by repeated addition, so rounding builds up along the run. Computing them
    // afresh from x could pick another texel near a texel edge.
    for (int x = first; x <= last; ++x, u += dudx, v += dvdx) {
      // The run carries slack, so this test is what keeps the texel indices in range.
      if (!(u >= 0 && v >= 0 && u < static_cast<float>(tw) && v < static_cast<float>(th))) continue;
      const Color32 t = tex.Row(static_cast<int>(v))[static_cast<int>(u)];
      const int a = div255(t.a * ta);
      if (a == 0) continue;
      const int r = div255(t.r * tr), g = div255(t.g * tg), b = div255(t.b * tb);
      Color32& d = row[x];
      const int keep = 255 - a;
      d.r = static_cast<uint8_t>(div255(r * a + d.r * keep));
      d.g = static_cast<uint8_t>(div255(g * a + d.g * keep));
      d.b = static_cast<uint8_t>(div255(b * a + d.b * keep));
      // Over an opaque pixel the alpha stays 255, because div255(255 * keep) is exactly 255 - a.
      d.a = static_cast<uint8_t>(a + div255(d.a * keep));
    }
  }
}

}  // namespace scalar_draw2d
