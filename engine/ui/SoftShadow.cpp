#include "engine/ui/SoftShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CoverageSimd.h"
#include "engine/render/Draw2D.h"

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
  int y0 = std::max(0, FloorInt(shape.y - reach)), y1 = std::min(target.Height(), CeilInt(shape.YMax() + reach));
  target.ClampToDrawRows(y0, y1);
  // Pixels surely under the face: its rect minus the rounded corners, one pixel in for the fringe.
  const float faceR = std::clamp(faceRadius, 0.0f, std::min(face.width, face.height) * 0.5f);
  const float fr = faceR + 1.0f;
  const Vector2 faceCentre = face.Center();
  const float faceStraightX = face.width * 0.5f - faceR, faceStraightY = face.height * 0.5f - faceR;
  // In a corner's rows, also what lies a pixel and a half inside the corner's arc: the face
  // covers it fully (its coverage there is 2 and more).
  const float arc = faceR - 1.5f;
  const float invSoft = 1.0f / soft;
  const RoundedBox box{c.x, c.y, hx, hy, r};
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
        const float qy = std::fabs(pyc - faceCentre.y) - faceStraightY;
        if (arc > 0 && qy < arc) {
          const float half = faceStraightX + std::sqrt(arc * arc - std::max(qy, 0.0f) * std::max(qy, 0.0f));
          skip0 = std::min(skip0, CeilInt(faceCentre.x - half - 0.5f));
          skip1 = std::max(skip1, FloorInt(faceCentre.x + half - 0.5f) + 1);
        }
      }
    }
    Color32* row = target.Row(y);
    const float py = pyc - c.y;
    // The fade is worked out and blended a vector of pixels at a time, around the part the
    // face covers.
    auto fadeRun = [&](int from, int to) { BlendRoundedFadeRow(row, from, to, py, box, invSoft, color); };
    if (skip0 < skip1 && skip0 < x1 && skip1 > x0) {
      fadeRun(x0, std::max(x0, skip0));
      fadeRun(std::min(x1, skip1), x1);
    } else {
      fadeRun(x0, x1);
    }
  }
}

}  // namespace engine::ui
