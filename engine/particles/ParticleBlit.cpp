#include "engine/particles/ParticleBlit.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/BlitSimd.h"
#include "engine/render/Draw2D.h"

namespace engine {
namespace {

// Narrows [lo, hi] (steps along a row) to where start + step * k lies in [0, size).
inline void ClipRun(float start, float step, float size, float& lo, float& hi) {
  if (std::fabs(step) < 1e-12f) {
    if (!(start >= 0 && start < size)) hi = lo - 1;
    return;
  }
  float a = -start / step, b = (size - start) / step;
  if (a > b) std::swap(a, b);
  // A pixel's worth of slack each way; the per-pixel test settles the edges exactly.
  lo = std::max(lo, std::floor(a) - 1);
  hi = std::min(hi, std::ceil(b) + 1);
}

inline int ToByte(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void BlitParticle(Image& target, const Texture& texture, float cx, float cy, float size, float rotationDegrees,
                  Color tint, const TexelBox* shown) {
  const Image& tex = texture.GetImage();
  const int tw = tex.Width(), th = tex.Height();
  if (tw == 0 || th == 0 || !(size > 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(size) ||
      !std::isfinite(rotationDegrees))
    return;
  if (size > 1.5f * static_cast<float>(std::max(tw, th))) {
    DrawSprite(target, texture, {cx - size * 0.5f, cy - size * 0.5f, size, size}, {0, 0, 1, 1}, tint, rotationDegrees,
               {0.5f, 0.5f}, shown);
    return;
  }
  // Only the texels that are not clear can change a pixel.
  const TexelBox whole{0, 0, tw - 1, th - 1};
  const TexelBox& box = shown ? *shown : whole;
  if (box.Empty()) return;
  const int tr = ToByte(tint.r), tg = ToByte(tint.g), tb = ToByte(tint.b), ta = ToByte(tint.a);
  if (ta == 0) return;
  const float rad = std::fmod(rotationDegrees, 360.0f) * kDeg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  const float half = size * 0.5f * (std::fabs(c) + std::fabs(s));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - half)));
  const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(cx + half)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - half)));
  int y1 = std::min(target.Height(), static_cast<int>(std::ceil(cy + half)));
  target.ClampToDrawRows(y0, y1);
  if (x0 >= x1 || y0 >= y1) return;
  // Screen pixel centre -> texel, turning back by the sprite's rotation.
  const float su = static_cast<float>(tw) / size, sv = static_cast<float>(th) / size;
  const float dudx = c * su, dvdx = -s * sv, dudy = s * su, dvdy = c * sv;
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  for (int y = y0; y < y1; ++y) {
    const float dx = static_cast<float>(x0) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
    const float u0 = dx * dudx + dy * dudy + fw * 0.5f;
    const float v0 = dx * dvdx + dy * dvdy + fh * 0.5f;
    // Only the run of pixels whose texel lies inside the texture: a turned sprite's box
    // is up to twice its area.
    float lo = 0, hi = static_cast<float>(x1 - x0 - 1);
    ClipRun(u0 - static_cast<float>(box.x0), dudx, static_cast<float>(box.x1 + 1 - box.x0), lo, hi);
    ClipRun(v0 - static_cast<float>(box.y0), dvdx, static_cast<float>(box.y1 + 1 - box.y0), lo, hi);
    if (lo > hi) continue;
    const int first = x0 + static_cast<int>(std::ceil(lo)), last = x0 + static_cast<int>(std::floor(hi));
    const float u = u0 + dudx * static_cast<float>(first - x0), v = v0 + dvdx * static_cast<float>(first - x0);
    BlitParticleRun(target.Row(y), first, last, u, v, dudx, dvdx, tex, {tr, tg, tb, ta});
  }
}

}  // namespace engine
