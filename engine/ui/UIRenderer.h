#pragma once
// Draws every canvas of the loaded scenes into the screen after the 3D cameras: canvases
// by sorting order, their images and texts in hierarchy order with their group opacity.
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
  UIElementCollector m_Collector;
};

}  // namespace engine::ui
