#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerUp(const PointerEvent& e) {
  const bool wasPressed = IsPressed();
  Selectable::OnPointerUp(e);
  if (!wasPressed || !e.inside || !IsInteractable()) return;
  Punch();
  onClick.Fire();
}

}  // namespace engine::ui
