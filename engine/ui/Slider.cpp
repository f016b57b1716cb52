/*
 * Maps a horizontal pointer position to a value and shows it through the anchors of the fill and
 * handle. Presses and drags both pass through SetFromPointer into SetValue, which redraws before
 * it notifies, so listeners see the visuals already moved.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::ui {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  m_Fill = r ? r->HandleOf(r) : Handle<RectTransform>();
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  m_Handle = r ? r->HandleOf(r) : Handle<RectTransform>();
  UpdateVisuals();
}

void Slider::SetValue(float v, bool notify) {
  if (!std::isfinite(v)) {
    Log::Warning("Slider: value is not a number, kept " + std::to_string(m_Value));
    return;
  }
  v = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping, so dragging on beyond an end fires nothing more.
  if (v == m_Value) return;
  m_Value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Fire(m_Value);
}

void Slider::UpdateVisuals() {
  if (RectTransform* f = m_Fill.Get()) {
    f->anchorMin = {0, f->anchorMin.y};
    f->anchorMax = {m_Value, f->anchorMax.y};
  }
  if (RectTransform* h = m_Handle.Get()) {
    h->anchorMin = {m_Value, h->anchorMin.y};
    h->anchorMax = {m_Value, h->anchorMax.y};
  }
}

void Slider::SetFromPointer(Vector2 screenPos) {
  if (!IsPressed()) return;
  const Rect r = WorldRectOf(gameObject());
  // Written as a negation so that a NaN width is turned away along with zero and negative ones.
  if (!(r.width > 0)) return;
  SetValue((screenPos.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // Must come first: it sets the pressed state that SetFromPointer checks.
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e.position); }

}  // namespace engine::ui
