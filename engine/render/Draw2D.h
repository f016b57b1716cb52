#pragma once
// Screen-space drawing straight into an image: backgrounds, sprites, panels, buttons.
// Coordinates are pixels with the origin at the bottom-left and y up, like the image
// rows. A pixel is drawn when its centre lies inside the shape (half-open on the right
// and top), so rects that touch never overlap. Colours with alpha < 1 blend "over".
#include <algorithm>
#include <cmath>

#include "engine/math/Rect.h"
#include "engine/render/TexelBox.h"
#include "engine/render/Texture.h"

namespace engine {

// Plain copy of `source` with its bottom-left pixel at (x, y), clipped to the target.
void DrawImage(Image& target, const Image& source, int x, int y);
// Copy of `source` stretched over `dest`, sampled with the texture's filter; no blending.
// The fast path for a full-screen background authored at another resolution.
void DrawImage(Image& target, const Texture& source, const Rect& dest);

void FillRect(Image& target, const Rect& rect, Color color);

// `uvRect` picks the part of the texture (0..1, bottom-left origin). The sprite turns by
// `rotationDegrees` counter-clockwise about `pivot`, given as a fraction of the rect
// ((0.5, 0.5) is the centre). Texture colour times tint, alpha blended. `shown`, when the
// caller has it, is ShownTexels of the texture: the pixels that can only read clear texels
// outside it are not visited (the picture is the same).
void DrawSprite(Image& target, const Texture& texture, const Rect& rect, const Rect& uvRect = {0, 0, 1, 1},
                Color tint = Color::White(), float rotationDegrees = 0.0f, Vector2 pivot = {0.5f, 0.5f},
                const TexelBox* shown = nullptr);

// Anti-aliased rounded rectangles for buttons and panels; the radius is clamped to half
// the shorter side.
void FillRoundedRect(Image& target, const Rect& rect, float radius, Color color);
// A border of `thickness` pixels just inside the rect's outline.
void StrokeRoundedRect(Image& target, const Rect& rect, float radius, float thickness, Color color);

// Signed distance from (px, py) to a rounded box centred at the origin with half-size
// (hx, hy) and corner radius r: negative inside. Shared by everything that draws rounded shapes.
inline float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
  const float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace engine
