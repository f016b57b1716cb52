#pragma once
// A tap target: onClick fires when a press that began on it is released over it, while it
// is interactable. onPointerDown and onPointerUp report the finger itself, whatever the
// button's state, for press animations and feedback; a touch taken away (a scroll view
// took the drag, a new press began) ends with onPointerUp and no click.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerCancel() override;

 protected:
  void OnDisable() override;

 private:
  // Only a touch that went down here ends here.
  void EndTouch();
  bool m_Touched = false;
};

}  // namespace engine::ui
