#pragma once
// Walks the interface the way it is drawn: root canvases by sorting order (creation order
// for ties), and inside each one its objects depth-first in hierarchy order, so a later
// element covers an earlier one. Drawing reads the list forwards, touches read it backwards.
// The buffers are kept between walks: after the first frames a walk allocates nothing.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGraphic.h"

namespace engine::ui {

struct UIElement {
  UIGraphic* graphic = nullptr;
  Rect rect;                   // screen pixels
  Rect clip;                   // screen pixels; touches and drawing stay inside it
  float alpha = 1;             // groups above, multiplied
  float scale = 1;             // pixels per layout unit
  bool blocksRaycasts = true;  // every group above lets it take touches
};

class UIElementCollector {
 public:
  void Collect(float screenWidth, float screenHeight);
  const std::vector<UIElement>& Elements() const { return m_Elements; }

 private:
  struct Branch {
    Rect layout;  // parent rect, layout units
    Rect clip;
    float alpha;
    bool blocks;
  };
  void Walk(const GameObject& obj, const Branch& parent, bool isRoot);

  std::vector<Canvas*> m_Canvases;
  std::vector<UIElement> m_Elements;
  const Canvas* m_Root = nullptr;
  float m_Scale = 1, m_Width = 0, m_Height = 0;
};

}  // namespace engine::ui
