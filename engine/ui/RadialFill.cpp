#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/PixelBlend.h"

namespace engine::ui {
namespace {

constexpr float kTwoPi = 2.0f * kPi;

}  // namespace

void FillRadial(Image& target, const Rect& rect, float radius, Color color, const RadialSweep& sweep,
                const Texture* texture, const Rect& uvRect) {
  const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                      std::isfinite(rect.height) && std::isfinite(radius) && std::isfinite(sweep.amount) &&
                      std::isfinite(sweep.startDegrees);
  if (!finite || rect.width <= 0 || rect.height <= 0 || sweep.amount <= 0) return;
  const float amount = std::min(sweep.amount, 1.0f);
  const bool partial = amount < 1.0f;
  // The swept wedge as two half-planes through the centre: for a sweep up to half a turn the
  // wedge is where both hold, beyond that where either does. Their signed distances give
  // the soft edge, with no angle per pixel.
  const float start = sweep.startDegrees * kDeg2Rad;
  const float end = start + (sweep.clockwise ? -1.0f : 1.0f) * amount * kTwoPi;
  const float sx = std::cos(start), sy = std::sin(start), ex = std::cos(end), ey = std::sin(end);
  const float side = sweep.clockwise ? 1.0f : -1.0f;  // which side of each edge is inside
  const bool wide = amount > 0.5f;
  const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const Vector2 c = rect.Center();
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x))),
            x1 = std::min(target.Width(), static_cast<int>(std::ceil(rect.XMax())));
  int y0 = std::max(0, static_cast<int>(std::floor(rect.y))),
      y1 = std::min(target.Height(), static_cast<int>(std::ceil(rect.YMax())));
  target.ClampToDrawRows(y0, y1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = target.Row(y);
    const float py = static_cast<float>(y) + 0.5f - c.y;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - c.x;
      float cover = std::clamp(0.5f - RoundedBoxDistance(px, py, hx, hy, r), 0.0f, 1.0f);
      if (cover <= 0) continue;
      if (partial) {
        // Positive past the start edge in the sweep's direction, and short of the end edge.
        const float fromStart = side * (sy * px - sx * py);
        const float toEnd = side * (ex * py - ey * px);
        const float inside = wide ? std::max(fromStart, toEnd) : std::min(fromStart, toEnd);
        cover *= std::clamp(inside + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) continue;
      }
      Color src = color;
      if (texture) {
        const float u = uvRect.x + uvRect.width * (px + hx) / rect.width;
        const float v = uvRect.y + uvRect.height * (py + hy) / rect.height;
        src = texture->Sample(u, v) * color;
      }
      src.a *= cover;
      BlendOver(row[x], src);
    }
  }
}

}  // namespace engine::ui
