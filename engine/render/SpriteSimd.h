#pragma once
// Textured sprite rows, a vector of pixels at a time: the texture is sampled (nearest or
// bilinear, clamped or repeated), tinted and blended "over" exactly as Texture::Sample,
// the tint product and BlendOver do it one pixel at a time, so the bytes are the same on
// every instruction set. Built for every instruction set Highway knows and picked at run
// time.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// How one sprite maps screen pixels to its texture; worked out once per sprite.
struct SpriteMapping {
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};          // the part of the texture the sprite shows
  float width = 0, height = 0;  // the sprite's rect size in pixels
  Color tint = Color::White();
  // Upright: a pixel centre's place in the sprite is (x + 0.5 - originX, y + 0.5 - originY).
  // Turned: the centre relative to the pivot (originX, originY) on screen is turned back by
  // (cosA, sinA) and offset by the pivot's place in the sprite (pivotX, pivotY); pixels that
  // land outside the sprite are left alone.
  bool turned = false;
  float originX = 0, originY = 0;
  float cosA = 1, sinA = 0, pivotX = 0, pivotY = 0;
  // Turned: the part [showX0, showX1) x [showY0, showY1) of the sprite's rect (in its own
  // pixels, within [0, width) x [0, height)) that can read texels that are not clear; the
  // rest of the rect is left alone too.
  float showX0 = 0, showY0 = 0, showX1 = kUnbounded, showY1 = kUnbounded;
  static constexpr float kUnbounded = 3.0e38f;
};

// Draws the sprite's pixels of row `y` (pointer `row`) with x in [x0, x1). A turned sprite
// only visits the run of the row its rect covers, found from the rect's edges.
void DrawSpriteRow(Color32* row, int y, int x0, int x1, const SpriteMapping& m);
// Rows [y0, y1) of `target`, each as DrawSpriteRow draws it, in one call.
void DrawSpriteRows(Image& target, int y0, int y1, int x0, int x1, const SpriteMapping& m);

// The pixels [first, end) of row `y` that can lie inside a turned sprite, within [x0, x1):
// a slightly wide run (the exact test is per pixel), empty when first >= end.
void TurnedSpriteRun(const SpriteMapping& m, int y, int x0, int x1, int& first, int& end);

}  // namespace engine
