#pragma once
// Draws every canvas of the loaded scenes into the screen after the 3D cameras: canvases
// by sorting order, their images and texts in hierarchy order with their group opacity.
// Inside a scroll view's mask, what an element draws past the mask's edge is undone.
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UIElementCollector.h"

namespace engine::ui {

class UIRenderer {
 public:
  static UIRenderer& Get();
  void Draw(RenderTarget& screen) { Draw(screen.ColorImage()); }
  void Draw(Image& screen);

 private:
  // Draws one element and puts back what it drew outside its clip rect.
  void DrawClipped(Image& screen, const UIElement& e, const Rect& bounds);
  UIElementCollector m_Collector;
  std::vector<Color32> m_Saved;  // kept between frames: no allocation once warm
};

}  // namespace engine::ui
