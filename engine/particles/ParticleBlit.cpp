/*
 * Turns a sprite's centre, size and angle into the pixel box it can touch and the texel step per
 * pixel, then hands both to BlitParticleRows. Sprites much larger than their texture go to
 * DrawSprite instead, and empty, invisible or off-target ones return before anything is drawn.
 */
#include "engine/particles/ParticleBlit.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/BlitSimd.h"
#include "engine/render/Draw2D.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
inline int ToByte(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void BlitParticle(Image& target, const Texture& texture, float cx, float cy, float size, float rotationDegrees,
                  Color tint, const TexelBox* shown) {
  const Image& tex = texture.GetImage();
  const int tw = tex.Width(), th = tex.Height();
  if (tw == 0 || th == 0 || !(size > 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(size) ||
      !std::isfinite(rotationDegrees))
    return;
  // The longer side decides: a 32 by 16 texture keeps sprites up to 48 pixels here.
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
  // Half the side of the upright box around the turned square: size 10 at 45 degrees gives 5 *
  // 1.414, about 7.07.
  const float half = size * 0.5f * (std::fabs(c) + std::fabs(s));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - half)));
  const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(cx + half)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - half)));
  int y1 = std::min(target.Height(), static_cast<int>(std::ceil(cy + half)));
  target.ClampToDrawRows(y0, y1);
  if (x0 >= x1 || y0 >= y1) return;
  // Screen pixel centre -> texel, turning back by the sprite's rotation.
  const float su = static_cast<float>(tw) / size, sv = static_cast<float>(th) / size;
  // The inverse turn, with each texel axis scaled by its own su or sv. At 0 degrees, 16 texels
  // drawn 8 pixels wide give dudx 2 and dudy 0.
  const float dudx = c * su, dvdx = -s * sv, dudy = s * su, dvdy = c * sv;
  ParticleRows rows;
  rows.texture = &tex;
  rows.tint = {tr, tg, tb, ta};
  rows.x0 = x0, rows.x1 = x1, rows.y0 = y0, rows.y1 = y1;
  rows.cx = cx, rows.cy = cy;
  rows.dudx = dudx, rows.dvdx = dvdx, rows.dudy = dudy, rows.dvdy = dvdy;
  rows.fw = static_cast<float>(tw), rows.fh = static_cast<float>(th);
  rows.boxX0 = static_cast<float>(box.x0), rows.boxY0 = static_cast<float>(box.y0);
  // Box corners are inclusive, so texels 3 to 5 make a width of 3.
  rows.boxWidth = static_cast<float>(box.x1 + 1 - box.x0), rows.boxHeight = static_cast<float>(box.y1 + 1 - box.y0);
  // Every row in one call: the row set-up and the runs are drawn without a dispatch a row.
  BlitParticleRows(target, rows);
}

}  // namespace engine
