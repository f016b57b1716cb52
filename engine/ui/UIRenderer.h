#pragma once
// Draws every canvas of the loaded scenes into the screen after the 3D cameras: canvases
// by sorting order, their images and texts in hierarchy order with their group opacity.
// Inside a scroll view's mask, what an element draws past the mask's edge is undone.
// The elements are listed and laid out once on the calling thread, then drawn per row band
// on the shared pool; the picture does not depend on the bands.
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RowBands.h"
#include "engine/ui/UIElementCollector.h"

namespace engine::ui {

class UIRenderer {
 public:
  static UIRenderer& Get();
  void Draw(RenderTarget& screen) { Draw(screen.ColorImage()); }
  void Draw(Image& screen) { Draw(screen, RowBands(screen.Height())); }
  void Draw(Image& screen, const RowBands& bands);

  // Draw in two halves, for drawing the interface in the same bands as other work:
  // Prepare lists and lays out the elements for `screen` on the calling thread; then
  // DrawBand draws them into one band, and may run for different bands at once.
  void Prepare(const Image& screen, int bandCount);
  void DrawBand(Image& band, int bandIndex);

 private:
  struct Item {
    UIGraphic* graphic;
    UIDrawArgs args;
    Rect clip;
    Rect bounds;
    bool clipped;  // draws past its clip: what lands outside is put back
  };
  // Draws one element and puts back what it drew outside its clip rect.
  static void DrawClipped(Image& band, const Item& item, std::vector<Color32>& saved);
  UIElementCollector m_Collector;
  std::vector<Item> m_Items;
  // One save buffer per band, kept between frames: no allocation once warm.
  std::vector<std::vector<Color32>> m_Saved;
};

}  // namespace engine::ui
