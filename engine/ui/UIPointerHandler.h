#pragma once
// What a control hears from the touch dispatcher once it has taken a touch. The control
// that took the press keeps the touch until release, wherever the finger goes.
#include "engine/math/Vector.h"

namespace engine::ui {

struct PointerEvent {
  Vector2 position;       // screen pixels, bottom-left origin
  Vector2 pressPosition;  // where the touch began
  Vector2 delta;          // since the previous event of this touch
  bool inside = false;    // on release: still over the control that took the press
};

class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // The touch was taken away (a scroll view took over the drag, or a new press began).
  virtual void OnPointerCancel() {}
  // Scroll views take a drag over from the controls inside them once the finger travels.
  virtual bool TakesOverDrags() const { return false; }
  // Controls that are dragged themselves (sliders) keep the touch even inside a scroll view.
  virtual bool KeepsDrags() const { return false; }
};

}  // namespace engine::ui
