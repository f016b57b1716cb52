#pragma once
// The ring under the finger while painting: its radial fill shows the hold progress.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class UIImage;
class CanvasGroup;
class Canvas;
}  // namespace engine::ui

class PaintCursor : public engine::Component {
 public:
  engine::ui::UIImage* fill = nullptr;
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  engine::ui::Canvas* canvas = nullptr;

  // Places the ring at a screen position (pixels, origin bottom left).
  void Move(engine::Vector2 screen);
  void ShowHide(bool show);
  float Fill() const;
  void SetFill(float amount);
};
