#pragma once
// At most one toggle of the group is on (exactly one unless switching off is allowed).
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& Toggles() const { return m_Toggles; }
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff(bool notify = true);

 protected:
  void OnDestroy() override;

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // A member turned on: the others go off.
  void TurnedOn(Toggle* t, bool notify);
  std::vector<Toggle*> m_Toggles;
};

}  // namespace engine::ui
