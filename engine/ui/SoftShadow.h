#pragma once
// A blurred drop shadow under a rounded rect, in one pass. The part that the opaque face
// drawn next will cover is skipped: under a big button that is most of the shadow.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"

namespace engine::ui {

// `shape` is the shadow's rounded rect (the face moved by the shadow offset); it fades out
// over `softness` pixels centred on the outline. `face` and `faceRadius` describe the
// opaque face that will be drawn over it (a zero-size face skips nothing).
void DrawSoftShadow(Image& target, const Rect& shape, float radius, float softness, Color color, const Rect& face,
                    float faceRadius);

}  // namespace engine::ui
