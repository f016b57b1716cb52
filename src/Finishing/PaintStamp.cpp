#include "Finishing/PaintStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Exact division of n < 2^17 by d in 1..255 as a multiply and a shift: with
// m = floor(2^32 / d) + 1 the error n * (m * d - 2^32) stays below 2^32.
struct Reciprocals {
  uint64_t m[256] = {};
  constexpr Reciprocals() {
    for (uint64_t d = 1; d < 256; ++d) m[d] = (uint64_t{1} << 32) / d + 1;
  }
};
constexpr Reciprocals kReciprocals;
inline int Divide(int n, int d) { return static_cast<int>((static_cast<uint64_t>(n) * kReciprocals.m[d]) >> 32); }

// Straight-alpha "over" of a source of colour s and coverage a (1..255) onto d.
inline engine::Color32 Over(engine::Color32 d, engine::Color32 s, int a) {
  const int da = d.a;
  // Onto a clear pixel the source comes out as it is: (sc * a + a / 2) / a == sc.
  if (da == 0) return {s.r, s.g, s.b, static_cast<uint8_t>(a)};
  // Onto an opaque one the output alpha is 255 and the divisor a constant.
  if (da == 255) {
    const int wd = 255 - a;
    auto mix = [&](int sc, int dc) { return static_cast<uint8_t>((sc * a + dc * wd + 127) / 255); };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
  }
  const int wd = da * (255 - a) / 255;  // destination's share, scaled like a
  const int outA = a + wd;
  const int half = outA / 2;
  auto mix = [&](int sc, int dc) { return static_cast<uint8_t>(Divide(sc * a + dc * wd + half, outA)); };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(outA)};
}

// Per stamp column: the sprite column it reads (-1: none) and the canvas column it paints.
struct ColumnMap {
  std::vector<int> spriteX, canvasX;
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
  // The stamp's coverage for each sprite alpha.
  uint8_t coverage[256];
  for (int k = 0; k < 256; ++k) coverage[k] = static_cast<uint8_t>(k * tint.a / 255);
  for (int y = y0; y <= y1; ++y) {
    const int ty = static_cast<int>((static_cast<float>(y) + 0.5f - (c.y - hh)) * sy);
    if (ty < 0 || ty >= SH) continue;
    engine::Color32* row = canvas.Row(y);
    const engine::Color32* srow = spr + static_cast<size_t>(ty) * SW;
    for (int k = 0; k < span; ++k) {
      const int tx = columns.spriteX[static_cast<size_t>(k)];
      if (tx < 0) continue;
      const int a = coverage[srow[tx].a];
      if (a == 0) continue;
      engine::Color32& px = row[columns.canvasX[static_cast<size_t>(k)]];
      px = Over(px, tint, a);
    }
  }
  return true;
}
