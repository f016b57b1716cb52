#pragma once
// An on/off switch: a tap flips it; its check graphic shows while it is on. In a group,
// turning one on turns the others off.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return m_IsOn; }
  // Fires onValueChanged only when the value changes and notify is set.
  void SetIsOn(bool on, bool notify = true);
  // Shown while on, hidden while off.
  void SetCheckGraphic(UIGraphic* g);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return m_Group; }

  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void ShowCheck();
  bool m_IsOn = false;
  Handle<UIGraphic> m_Check;
  ToggleGroup* m_Group = nullptr;
};

}  // namespace engine::ui
