#include "Finishing/PaintStamp.h"

#include <algorithm>
#include <cmath>

namespace {

// Straight-alpha "over" of a source of colour s and coverage a (0..255) onto d.
inline engine::Color32 Over(engine::Color32 d, engine::Color32 s, int a) {
  if (a <= 0) return d;
  const int da = d.a, outA = a + da * (255 - a) / 255;
  if (outA <= 0) return d;
  const int wd = da * (255 - a) / 255;  // destination's share, scaled like a
  auto mix = [&](int sc, int dc) { return static_cast<uint8_t>((sc * a + dc * wd + outA / 2) / outA); };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(outA)};
}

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
  for (int y = y0; y <= y1; ++y) {
    const int ty = static_cast<int>((static_cast<float>(y) + 0.5f - (c.y - hh)) * sy);
    if (ty < 0 || ty >= SH) continue;
    engine::Color32* row = canvas.Row(y);
    const engine::Color32* srow = spr + static_cast<size_t>(ty) * SW;
    for (int x = x0; x <= x1; ++x) {
      const int tx = static_cast<int>((static_cast<float>(x) + 0.5f - (c.x - hw)) * sx);
      if (tx < 0 || tx >= SW) continue;
      const int a = srow[tx].a * tint.a / 255;
      if (a == 0) continue;
      int px = x % W;
      if (px < 0) px += W;
      row[px] = Over(row[px], tint, a);
    }
  }
  return true;
}
