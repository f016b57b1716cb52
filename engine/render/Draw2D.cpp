#include "engine/render/Draw2D.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/CoverageSimd.h"
#include "engine/render/FadeSimd.h"
#include "engine/render/JobPool.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RasterSpan.h"
#include "engine/render/SpriteSimd.h"

namespace engine {
namespace {

// Below this many pixels a shape is drawn on the calling thread; waking workers costs more.
constexpr int64_t kParallelPixels = 8 * 1024;
constexpr int kRowsPerJob = 16;

constexpr float kNoLimit = 1e30f;

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// First and one-past-last pixel whose centre lies in [lo, hi), clamped to [0, size].
void PixelSpan(float lo, float hi, int size, int& first, int& end) {
  auto edge = [size](float v) {
    float c = std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(size) + 1.0f));
    return std::clamp(static_cast<int>(c), 0, size);
  };
  first = edge(lo);
  end = std::max(first, edge(hi));
}

// The same for rows, further narrowed to the rows the target lets drawing change.
void RowSpan(const Image& target, float lo, float hi, int& first, int& end) {
  PixelSpan(lo, hi, target.Height(), first, end);
  target.ClampToDrawRows(first, end);
}

template <class RowFn>
void ForEachRow(int y0, int y1, int width, RowFn&& fn) {
  if (y1 <= y0) return;
  if (static_cast<int64_t>(y1 - y0) * width < kParallelPixels) {
    for (int y = y0; y < y1; ++y) fn(y);
    return;
  }
  const int jobs = (y1 - y0 + kRowsPerJob - 1) / kRowsPerJob;
  JobPool::Shared().ParallelFor(jobs, [&](int j) {
    const int a = y0 + j * kRowsPerJob, b = std::min(a + kRowsPerJob, y1);
    for (int y = a; y < b; ++y) fn(y);
  });
}

// ForEachRow for drawing that takes its rows a block at a time: fn(a, b) for [a, b).
template <class BlockFn>
void ForEachRowBlock(int y0, int y1, int width, BlockFn&& fn) {
  if (y1 <= y0) return;
  if (static_cast<int64_t>(y1 - y0) * width < kParallelPixels) {
    fn(y0, y1);
    return;
  }
  const int jobs = (y1 - y0 + kRowsPerJob - 1) / kRowsPerJob;
  JobPool::Shared().ParallelFor(jobs, [&](int j) {
    const int a = y0 + j * kRowsPerJob;
    fn(a, std::min(a + kRowsPerJob, y1));
  });
}

bool CheckRect(const Rect& r, const char* what) {
  if (!Finite(r)) {
    Log::Warning(std::string(what) + ": rect is not finite, nothing drawn");
    return false;
  }
  return r.width > 0 && r.height > 0;
}

// Works out the rounded box's coverage on the pixels near the outline only (its fill, or a
// border of twice borderHalf). Pixels deeper inside than `inset` are filled solid
// (fillInterior) or left alone (a border).
void FillCoverage(Image& target, const Rect& rect, float inset, bool fillInterior, Color color, const RoundedBox& box,
                  bool border, float borderHalf) {
  int x0, x1, y0, y1;
  // One pixel of margin for the anti-aliased fringe.
  PixelSpan(rect.x - 1, rect.XMax() + 1, target.Width(), x0, x1);
  RowSpan(target, rect.y - 1, rect.YMax() + 1, y0, y1);
  // Columns and rows whose pixels lie fully inside, clear of the corners and the fringe.
  int ix0, ix1, iy0, iy1;
  PixelSpan(rect.x + inset + 1, rect.XMax() - inset - 1, target.Width(), ix0, ix1);
  PixelSpan(rect.y + inset + 1, rect.YMax() - inset - 1, target.Height(), iy0, iy1);
  // A fill's rows between the corners have straight sides: every pixel a pixel and a half in
  // from both is covered (its distance is at most -1), so only the fringe needs working out.
  // Far from the origin the float spacing would eat that margin: the corner-wide edges stay.
  const float far = std::max(std::max(std::fabs(rect.x), std::fabs(rect.XMax())),
                             std::max(std::fabs(rect.y), std::fabs(rect.YMax())));
  if (fillInterior && far < 1e5f) PixelSpan(rect.x + 1.5f, rect.XMax() - 1.5f, target.Width(), ix0, ix1);
  ForEachRow(y0, y1, x1 - x0, [&](int y) {
    Color32* row = target.Row(y);
    auto edgePixels = [&](int from, int to) { BlendRoundedEdgeRow(row, y, from, to, box, border, borderHalf, color); };
    if (y < iy0 || y >= iy1 || ix0 >= ix1) {
      edgePixels(x0, x1);
      return;
    }
    edgePixels(x0, ix0);
    if (fillInterior) {
      if (color.a >= 1.0f)
        FillRow(row + ix0, ix1 - ix0, Color32::From(color));
      else
        BlendRow(row + ix0, ix1 - ix0, color);
    }
    edgePixels(ix1, x1);
  });
}

}  // namespace

void DrawImage(Image& target, const Image& source, int x, int y) {
  const int sx0 = std::max(0, -x), sy0 = std::max(target.DrawRowBegin() - y, std::max(0, -y));
  const int sx1 = std::min(source.Width(), target.Width() - x);
  const int sy1 = std::min(source.Height(), target.DrawRowEnd() - y);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  const size_t bytes = static_cast<size_t>(sx1 - sx0) * sizeof(Color32);
  ForEachRow(sy0, sy1, sx1 - sx0,
             [&](int sy) { std::memcpy(target.Row(sy + y) + sx0 + x, source.Row(sy) + sx0, bytes); });
}

void DrawImage(Image& target, const Texture& source, const Rect& dest) {
  if (!CheckRect(dest, "DrawImage") || source.Width() == 0) return;
  if (source.Width() == dest.width && source.Height() == dest.height && dest.x == std::floor(dest.x) &&
      dest.y == std::floor(dest.y)) {
    DrawImage(target, source.GetImage(), static_cast<int>(dest.x), static_cast<int>(dest.y));
    return;
  }
  int x0, x1, y0, y1;
  PixelSpan(dest.x, dest.XMax(), target.Width(), x0, x1);
  RowSpan(target, dest.y, dest.YMax(), y0, y1);
  const float du = 1.0f / dest.width, dv = 1.0f / dest.height;
  ForEachRow(y0, y1, x1 - x0, [&](int y) {
    Color32* row = target.Row(y);
    const float v = (static_cast<float>(y) + 0.5f - dest.y) * dv;
    for (int x = x0; x < x1; ++x) row[x] = PackColor(source.Sample((static_cast<float>(x) + 0.5f - dest.x) * du, v));
  });
}

void FillRect(Image& target, const Rect& rect, Color color) {
  if (!CheckRect(rect, "FillRect")) return;
  int x0, x1, y0, y1;
  PixelSpan(rect.x, rect.XMax(), target.Width(), x0, x1);
  RowSpan(target, rect.y, rect.YMax(), y0, y1);
  const bool opaque = color.a >= 1.0f;
  const Color32 solid = Color32::From(color);
  ForEachRow(y0, y1, x1 - x0, [&](int y) {
    Color32* row = target.Row(y);
    if (opaque) {
      FillRow(row + x0, x1 - x0, solid);
    } else {
      BlendRow(row + x0, x1 - x0, color);
    }
  });
}

namespace {
// Narrows the sprite's own pixel range [lo, hi) (size `size` in all) along one axis to where
// a sample can read texels in [first, last] of a texture `texels` wide: the texture
// coordinate there is from + (l / size) * span. A clamped sample at c reads texels
// floor(c * texels - 0.5) and the next (point: floor(c * texels)), clamped to the
// texture; half a texel of slack each way covers the rounding of that sum.
void NarrowToTexels(int first, int last, int texels, float from, float span, float size, float& lo, float& hi) {
  if (!(span != 0.0f)) return;
  const float n = static_cast<float>(texels);
  // Past the texture's edges a clamped sample reads the edge texels: no narrowing there.
  const float cLo = first > 0 ? (static_cast<float>(first) - 1.0f) / n : -kNoLimit;
  const float cHi = last < texels - 1 ? (static_cast<float>(last) + 2.0f) / n : kNoLimit;
  float a = (cLo - from) / span * size, b = (cHi - from) / span * size;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

// The part of a sprite (w x h pixels, showing `uv` of the texture) that can read texels
// of `shown`: false when none can.
bool ShowingPart(const Texture& texture, const TexelBox& shown, const Rect& uv, float w, float h, float& x0, float& x1,
                 float& y0, float& y1) {
  if (shown.Empty()) return false;
  // Repeated textures, and coordinates huge enough to read as 0, are not monotonic in the
  // sprite's pixels: drawn whole.
  constexpr float kMonotonic = 1e5f;
  if (texture.Wrap() != WrapMode::Clamp) return true;
  for (float c : {uv.x, uv.y, uv.XMax(), uv.YMax()})
    if (!(std::fabs(c) < kMonotonic)) return true;
  NarrowToTexels(shown.x0, shown.x1, texture.Width(), uv.x, uv.width, w, x0, x1);
  NarrowToTexels(shown.y0, shown.y1, texture.Height(), uv.y, uv.height, h, y0, y1);
  return x0 < x1 && y0 < y1;
}
}  // namespace

void DrawSprite(Image& target, const Texture& texture, const Rect& rect, const Rect& uvRect, Color tint,
                float rotationDegrees, Vector2 pivot, const TexelBox* shown) {
  if (!CheckRect(rect, "DrawSprite") || !Finite(uvRect) || !std::isfinite(rotationDegrees) || !std::isfinite(pivot.x) ||
      !std::isfinite(pivot.y))
    return;
  const float w = rect.width, h = rect.height;
  SpriteMapping map{&texture, uvRect, w, h, tint};
  float showX0 = 0, showX1 = w, showY0 = 0, showY1 = h;
  if (shown && !ShowingPart(texture, *shown, uvRect, w, h, showX0, showX1, showY0, showY1)) return;
  const float turns = std::fmod(rotationDegrees, 360.0f);
  if (turns == 0.0f) {
    int x0, x1, y0, y1;
    PixelSpan(rect.x + showX0, rect.x + showX1, target.Width(), x0, x1);
    RowSpan(target, rect.y + showY0, rect.y + showY1, y0, y1);
    map.originX = rect.x;
    map.originY = rect.y;
    ForEachRowBlock(y0, y1, x1 - x0, [&](int a, int b) { DrawSpriteRows(target, a, b, x0, x1, map); });
    return;
  }
  const float rad = turns * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  const Vector2 pivotLocal{pivot.x * w, pivot.y * h};
  const Vector2 pivotWorld = rect.Min() + pivotLocal;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vector2 corner :
       {Vector2{showX0, showY0}, Vector2{showX1, showY0}, Vector2{showX0, showY1}, Vector2{showX1, showY1}}) {
    Vector2 d = corner - pivotLocal;
    Vector2 p{pivotWorld.x + c * d.x - s * d.y, pivotWorld.y + s * d.x + c * d.y};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0, x1, y0, y1;
  PixelSpan(minX, maxX + 1, target.Width(), x0, x1);
  RowSpan(target, minY, maxY + 1, y0, y1);
  map.turned = true;
  map.originX = pivotWorld.x;
  map.originY = pivotWorld.y;
  map.cosA = c;
  map.sinA = s;
  map.pivotX = pivotLocal.x;
  map.pivotY = pivotLocal.y;
  map.showX0 = showX0, map.showX1 = showX1, map.showY0 = showY0, map.showY1 = showY1;
  ForEachRowBlock(y0, y1, x1 - x0, [&](int a, int b) { DrawSpriteRows(target, a, b, x0, x1, map); });
}

void FillRoundedRect(Image& target, const Rect& rect, float radius, Color color) {
  if (!CheckRect(rect, "FillRoundedRect") || !std::isfinite(radius)) return;
  const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const Vector2 center = rect.Center();
  FillCoverage(target, rect, r, true, color, {center.x, center.y, hx, hy, r}, false, 0.0f);
}

void StrokeRoundedRect(Image& target, const Rect& rect, float radius, float thickness, Color color) {
  if (!CheckRect(rect, "StrokeRoundedRect") || !std::isfinite(radius) || !std::isfinite(thickness) || thickness <= 0)
    return;
  const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const float half = thickness * 0.5f;
  const Vector2 center = rect.Center();
  FillCoverage(target, rect, std::max(r, thickness), false, color, {center.x, center.y, hx, hy, r}, true, half);
}

}  // namespace engine
