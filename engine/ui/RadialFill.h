#pragma once
// Part of a (rounded) rect swept around its centre, anti-aliased on the outline and on
// both edges of the sweep. With a texture the pixels come from it, times `color`.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine::ui {

struct RadialSweep {
  float startDegrees = 90;  // 0 = right, 90 = up
  float amount = 1;         // fraction of a turn, 0..1
  bool clockwise = true;
};

void FillRadial(Image& target, const Rect& rect, float radius, Color color, const RadialSweep& sweep,
                const Texture* texture = nullptr, const Rect& uvRect = {0, 0, 1, 1});

}  // namespace engine::ui
