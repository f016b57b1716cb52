#pragma once
// The one-pixel-at-a-time forms of the 2D kernels, kept as the reference the vector
// kernels must match byte for byte: a turned or upright sprite tested and shaded pixel by
// pixel over its whole bounding box; rounded rects' edges and soft shadows blended pixel
// by pixel.
#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/PixelBlend.h"

namespace scalar_draw2d {

using namespace engine;

inline void PixelSpan(float lo, float hi, int size, int& first, int& end) {
  auto edge = [size](float v) {
    float c = std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(size) + 1.0f));
    return std::clamp(static_cast<int>(c), 0, size);
  };
  first = edge(lo);
  end = std::max(first, edge(hi));
}

inline void DrawSprite(Image& target, const Texture& texture, const Rect& rect, const Rect& uvRect, Color tint,
                       float rotationDegrees, Vector2 pivot = {0.5f, 0.5f}) {
  if (!(rect.width > 0 && rect.height > 0)) return;
  const float w = rect.width, h = rect.height;
  auto shadePixel = [&](Color32& dst, float lx, float ly) {
    const float u = uvRect.x + lx / w * uvRect.width, v = uvRect.y + ly / h * uvRect.height;
    if (texture.SampleIsClear(u, v)) return;
    BlendOver(dst, texture.Sample(u, v) * tint);
  };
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
  PixelSpan(minX, maxX + 1, target.Width(), x0, x1);
  PixelSpan(minY, maxY + 1, target.Height(), y0, y1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = target.Row(y);
    const float dy = static_cast<float>(y) + 0.5f - pivotWorld.y;
    for (int x = x0; x < x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - pivotWorld.x;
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
  PixelSpan(rect.x - 1, rect.XMax() + 1, target.Width(), x0, x1);
  PixelSpan(rect.y - 1, rect.YMax() + 1, target.Height(), y0, y1);
  int ix0, ix1, iy0, iy1;
  PixelSpan(rect.x + inset + 1, rect.XMax() - inset - 1, target.Width(), ix0, ix1);
  PixelSpan(rect.y + inset + 1, rect.YMax() - inset - 1, target.Height(), iy0, iy1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = target.Row(y);
    const float py = static_cast<float>(y) + 0.5f;
    auto edgePixels = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        float a = coverage(static_cast<float>(x) + 0.5f, py);
        if (a <= 0.0f) continue;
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
  FillCoverage(target, rect, std::max(r, thickness), false, color, [&](float px, float py) {
    float d = RoundedBoxDistance(px - center.x, py - center.y, hx, hy, r);
    return 0.5f - (std::fabs(d + half) - half);
  });
}

// The shadow's fade and blend for every pixel of its reach, none skipped under the face.
inline void DrawSoftShadow(Image& target, const Rect& shape, float radius, float softness, Color color) {
  if (shape.width <= 0 || shape.height <= 0 || color.a <= 0) return;
  const float soft = std::max(softness, 1.0f);
  const float hx = shape.width * 0.5f, hy = shape.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const Vector2 c = shape.Center();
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
      const float fade = t <= 0 ? 0.0f : t * t * (3.0f - 2.0f * t);
      if (fade > 0) BlendOver(target.Row(y)[x], {color.r, color.g, color.b, color.a * fade});
    }
  }
}

}  // namespace scalar_draw2d
