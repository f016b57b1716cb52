#pragma once
// The shared part of touchable controls: whether they respond, the tint of their graphic
// for each state and a little scale punch while pressed, so every control feels the same.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine::ui {

class CanvasGroup;

class Selectable : public Component, public UIPointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
  Color disabledColor{0.62f, 0.62f, 0.62f, 0.7f};
  float pressedScale = 0.94f;  // 1: no punch

  // The graphic that shows the state; defaults to the one on this object.
  void SetTargetGraphic(UIGraphic* g);
  UIGraphic* TargetGraphic() const { return m_Target.Get(); }

  // Its own flag and every group above it allow interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return m_Pressed; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerCancel() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  // A short bounce after a successful press.
  void Punch() { m_Scale = 1.0f + (1.0f - pressedScale) * 0.8f; }

 private:
  void ApplyScale();
  void FindGroups() const;
  Handle<UIGraphic> m_Target;
  // The groups on this object and its parents up to its canvas, nearest first, as of the
  // scene structure revision m_GroupsAt.
  mutable std::vector<const CanvasGroup*> m_Groups;
  mutable uint64_t m_GroupsAt = 0;
  bool m_Pressed = false;
  float m_Scale = 1.0f;
  float m_AppliedScale = 1.0f;
};

}  // namespace engine::ui
