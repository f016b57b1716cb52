#include "Finishing/PaintStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Finishing/PaintStampSimd.h"

namespace {

// Per stamp column: the sprite column it reads (-1: none) and the canvas column it paints.
struct ColumnMap {
  std::vector<int32_t> spriteX, canvasX;
};

}  // namespace

engine::Vector2 CanvasPixel(const engine::Image& canvas, engine::Vector2 uv) {
  const float u = uv.x - std::floor(uv.x), v = std::clamp(uv.y, 0.0f, 1.0f);
  return {u * static_cast<float>(canvas.Width()), v * static_cast<float>(canvas.Height())};
}

StampRows SideRows(int canvasHeight, float vMin, float vMax) {
  const float h = static_cast<float>(canvasHeight);
  return {static_cast<int>(std::ceil(vMin * h + 0.5f)) + 1, static_cast<int>(std::floor(vMax * h - 0.5f)) - 1};
}

bool StampCanvas(engine::Image& canvas, const engine::Image& sprite, engine::Vector2 uv, StampShape shape,
                 engine::Color32 tint, StampRows rows) {
  if (canvas.Empty() || sprite.Empty()) return false;
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(shape.heightV) || !std::isfinite(shape.widthU))
    return false;
  if (shape.heightV <= 0 || shape.widthU <= 0 || shape.widthU > 1 || shape.heightV > 2) return false;
  const int W = canvas.Width(), H = canvas.Height(), SW = sprite.Width(), SH = sprite.Height();
  const engine::Vector2 c = CanvasPixel(canvas, uv);
  const float hw = 0.5f * shape.widthU * static_cast<float>(W), hh = 0.5f * shape.heightV * static_cast<float>(H);
  const int rowLo = rows.rowMax < rows.rowMin ? 0 : std::max(rows.rowMin, 0);
  const int rowHi = rows.rowMax < rows.rowMin ? H - 1 : std::min(rows.rowMax, H - 1);
  const int y0 = std::max(rowLo, static_cast<int>(std::floor(c.y - hh))),
            y1 = std::min(rowHi, static_cast<int>(std::ceil(c.y + hh)));
  const int x0 = static_cast<int>(std::floor(c.x - hw)), x1 = static_cast<int>(std::ceil(c.x + hw));
  const float sx = static_cast<float>(SW) / (2 * hw), sy = static_cast<float>(SH) / (2 * hh);
  const engine::Color32* spr = sprite.GetPixels().data();
  // The column mapping is the same on every row: worked out once per stamp.
  // Room for the widest stamp there can be (the whole way round, plus its rounding) is
  // made once, so a wider stamp than before never allocates while painting.
  static thread_local ColumnMap columns;
  if (const size_t most = static_cast<size_t>(W) + 3; columns.spriteX.capacity() < most) {
    columns.spriteX.reserve(most);
    columns.canvasX.reserve(most);
  }
  const int span = x1 >= x0 ? x1 - x0 + 1 : 0;
  columns.spriteX.resize(static_cast<size_t>(span));
  columns.canvasX.resize(static_cast<size_t>(span));
  for (int x = x0; x <= x1; ++x) {
    const int tx = static_cast<int>((static_cast<float>(x) + 0.5f - (c.x - hw)) * sx);
    int px = x % W;
    if (px < 0) px += W;
    columns.spriteX[static_cast<size_t>(x - x0)] = (tx < 0 || tx >= SW) ? -1 : tx;
    columns.canvasX[static_cast<size_t>(x - x0)] = px;
  }
  // Up to the whole way round each canvas column is painted once per row, so a row is one
  // or two runs (split where it wraps) blended several pixels at a time. A wider stamp
  // paints some columns twice, one after the other.
  const int firstColumn = span > 0 ? columns.canvasX[0] : 0;
  const int beforeWrap = std::min(span, W - firstColumn);
  for (int y = y0; y <= y1; ++y) {
    const int ty = static_cast<int>((static_cast<float>(y) + 0.5f - (c.y - hh)) * sy);
    if (ty < 0 || ty >= SH) continue;
    engine::Color32* row = canvas.Row(y);
    const StampRowSource src{spr + static_cast<size_t>(ty) * SW, columns.spriteX.data(), tint.a, SW};
    if (span <= W) {
      StampSpriteRow(row + firstColumn, src, beforeWrap, tint);
      const StampRowSource rest{src.spriteRow, src.spriteX + beforeWrap, tint.a, SW};
      StampSpriteRow(row, rest, span - beforeWrap, tint);
      continue;
    }
    for (int k = 0; k < span; ++k)
      if (const int a = StampCoverage(src, k); a > 0) {
        engine::Color32& px = row[columns.canvasX[static_cast<size_t>(k)]];
        px = StampOver(px, tint, a);
      }
  }
  return true;
}
