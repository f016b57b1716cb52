/*
 * Derives one scale from the screen and reference sizes, and the layout area from that scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Screen.h"
#include "engine/ui/UIEventSystem.h"

namespace engine::ui {

float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
  // Written as !(x > 0) so that NaN fails too; the fallback of 1 keeps LayoutRect's division
  // valid.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screenWidth > 0) || !(screenHeight > 0))
    return 1.0f;
  // With the default reference, 2160x4800 gives min(2, 2.5) = 2 and a layout area of 1080x2400.
  return std::min(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
}

Rect Canvas::LayoutRect(float screenWidth, float screenHeight) const {
  const float s = ScaleFactor(screenWidth, screenHeight);
  return {0, 0, std::max(screenWidth, 0.0f) / s, std::max(screenHeight, 0.0f) / s};
}

void Canvas::Awake() { UIEventSystem::EnsureExists(); }

float Canvas::ScaleFactor() const {
  return ScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Canvas::LayoutRect() const {
  return LayoutRect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace engine::ui
