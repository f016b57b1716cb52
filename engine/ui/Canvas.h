#pragma once
// The root of an interface: it lays its children out in reference units (1080x1920 by
// default, portrait) and scales them to the screen by one uniform factor, so shapes keep
// their proportions. On a screen of another aspect the layout area grows along the longer
// side, so edge-anchored elements still reach the screen edges.
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  // Higher draws later (on top) and is hit first.
  int sortingOrder = 0;

  // Pixels per layout unit on a screen of the given size.
  float ScaleFactor(float screenWidth, float screenHeight) const;
  // The whole screen in layout units.
  Rect LayoutRect(float screenWidth, float screenHeight) const;
  // For the current engine::Screen size.
  float ScaleFactor() const;
  Rect LayoutRect() const;

 protected:
  // Controls under a canvas need touch dispatch; the canvas makes sure there is some.
  void Awake() override;
};

}  // namespace engine::ui
