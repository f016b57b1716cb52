#include "engine/ui/SoftShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/PixelBlend.h"

namespace engine::ui {
namespace {

int FloorInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

void DrawSoftShadow(Image& target, const Rect& shape, float radius, float softness, Color color, const Rect& face,
                    float faceRadius) {
  const bool finite = std::isfinite(shape.x) && std::isfinite(shape.y) && std::isfinite(shape.width) &&
                      std::isfinite(shape.height) && std::isfinite(radius) && std::isfinite(softness);
  if (!finite || shape.width <= 0 || shape.height <= 0 || color.a <= 0) return;
  const float soft = std::max(softness, 1.0f);
  const float hx = shape.width * 0.5f, hy = shape.height * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const Vector2 c = shape.Center();
  const float reach = soft * 0.5f + 1.0f;
  const int x0 = std::max(0, FloorInt(shape.x - reach)), x1 = std::min(target.Width(), CeilInt(shape.XMax() + reach));
  const int y0 = std::max(0, FloorInt(shape.y - reach)), y1 = std::min(target.Height(), CeilInt(shape.YMax() + reach));
  // Pixels surely under the face: its rect minus the rounded corners, one pixel in for the fringe.
  const float fr = std::clamp(faceRadius, 0.0f, std::min(face.width, face.height) * 0.5f) + 1.0f;
  const float invSoft = 1.0f / soft;
  for (int y = y0; y < y1; ++y) {
    const float pyc = static_cast<float>(y) + 0.5f;
    int skip0 = 0, skip1 = 0;
    if (face.width > 2 && face.height > 2) {
      if (pyc > face.y + fr && pyc < face.YMax() - fr) {
        skip0 = CeilInt(face.x + 1.0f);
        skip1 = FloorInt(face.XMax() - 1.0f);
      } else if (pyc > face.y + 1.0f && pyc < face.YMax() - 1.0f) {
        skip0 = CeilInt(face.x + fr);
        skip1 = FloorInt(face.XMax() - fr);
      }
    }
    Color32* row = target.Row(y);
    const float py = pyc - c.y;
    // Pixels deeper inside the shape than the fade reaches (a pixel's margin for rounding)
    // take the full shadow colour without working out their distance.
    int deep0 = 0, deep1 = 0;
    if (std::fabs(py) < hy - r - reach) {
      deep0 = CeilInt(c.x - (hx - r - reach) - 0.5f);
      deep1 = FloorInt(c.x + (hx - r - reach) - 0.5f) + 1;
    }
    const Color full{color.r, color.g, color.b, color.a};
    for (int x = x0; x < x1; ++x) {
      if (x >= skip0 && x < skip1) {
        x = skip1 - 1;
        continue;
      }
      if (x >= deep0 && x < deep1) {
        BlendOver(row[x], full);
        continue;
      }
      const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - c.x, py, hx, hy, r);
      float t = std::clamp(0.5f - d * invSoft, 0.0f, 1.0f);
      if (t <= 0) continue;
      t = t * t * (3.0f - 2.0f * t);  // smoothstep: no visible rim where the fade ends
      BlendOver(row[x], {color.r, color.g, color.b, color.a * t});
    }
  }
}

}  // namespace engine::ui
