#pragma once
// A 0..1 value set by dragging along the slider's width. The fill grows from the left to
// the value and the handle sits on it; onValueChanged fires once per actual change.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  Slider() { pressedScale = 1.0f; }  // a slider that shrinks under the finger feels wrong

  Event<float> onValueChanged;

  float Value() const { return m_Value; }
  // Clamped to 0..1; non-finite values are refused with a warning.
  void SetValue(float v, bool notify = true);
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  bool KeepsDrags() const override { return true; }

 protected:
  void Awake() override;

 private:
  void SetFromPointer(Vector2 screenPos);
  void UpdateVisuals();
  float m_Value = 0;
  Handle<RectTransform> m_Fill, m_Handle;
};

}  // namespace engine::ui
