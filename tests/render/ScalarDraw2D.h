#pragma once
// The one-pixel-at-a-time forms of the 2D kernels, kept as the reference the vector
// kernels must match byte for byte: a turned or upright sprite tested and shaded pixel by
// pixel over its whole bounding box.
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

}  // namespace scalar_draw2d
