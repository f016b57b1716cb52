/*
 * Turns pointer calls into button events; release, cancel and disable all go through EndTouch, so
 * one touch cannot fire onPointerUp twice.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  m_Touched = true;
  onPointerDown.Fire();
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Read before the base class handles the release, which may clear it.
  const bool wasPressed = IsPressed();
  Selectable::OnPointerUp(e);
  EndTouch();
  if (!wasPressed || !e.inside || !IsInteractable()) return;
  Punch();
  onClick.Fire();
}

void Button::OnPointerCancel() {
  Selectable::OnPointerCancel();
  EndTouch();
}

void Button::OnDisable() {
  Selectable::OnDisable();
  EndTouch();
}

void Button::EndTouch() {
  if (!m_Touched) return;
  m_Touched = false;
  onPointerUp.Fire();
}

}  // namespace engine::ui
