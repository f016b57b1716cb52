/*
 * Holds the on/off state of toggles and the rule that ties a group together. A tap or a caller
 * goes through SetIsOn, which asks the group to turn the others off. Toggle and group keep raw
 * pointers to each other, so each one's OnDestroy must clear the other's side.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Awake() {
  Selectable::Awake();
  ShowCheck();
}

void Toggle::SetCheckGraphic(UIGraphic* g) {
  m_Check = g ? g->HandleOf(g) : Handle<UIGraphic>();
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (UIGraphic* g = m_Check.Get()) g->setEnabled(m_IsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (m_Group == group) return;
  if (m_Group) m_Group->Unregister(this);
  m_Group = group;
  if (m_Group) {
    m_Group->Register(this);
    // A toggle that joins while on wins over the member that was on before.
    if (m_IsOn) m_Group->TurnedOn(this, true);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  // The last one on in a group that needs one stays on.
  if (!on && m_IsOn && m_Group && !m_Group->allowSwitchOff && m_Group->ActiveToggle() == this) return;
  if (on == m_IsOn) return;
  m_IsOn = on;
  ShowCheck();
  // The others go off before this toggle's own event fires, so its listeners don't find two on.
  if (on && m_Group) m_Group->TurnedOn(this, notify);
  if (notify) onValueChanged.Fire(on);
}

void Toggle::OnPointerUp(const PointerEvent& e) {
  // Read first, because the base handler clears the pressed state.
  const bool wasPressed = IsPressed();
  Selectable::OnPointerUp(e);
  if (!wasPressed || !e.inside || !IsInteractable()) return;
  Punch();
  SetIsOn(!m_IsOn);
}

void Toggle::OnDestroy() {
  if (m_Group) m_Group->Unregister(this);
  m_Group = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : m_Toggles)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Without this, SetIsOn would refuse to turn off the active toggle.
  allowSwitchOff = true;
  for (size_t i = 0; i < m_Toggles.size(); ++i) m_Toggles[i]->SetIsOn(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(m_Toggles.begin(), m_Toggles.end(), t) == m_Toggles.end()) m_Toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(m_Toggles, t); }

void ToggleGroup::TurnedOn(Toggle* on, bool notify) {
  for (size_t i = 0; i < m_Toggles.size(); ++i) {
    Toggle* t = m_Toggles[i];
    if (t == on || !t->m_IsOn) continue;
    // Set directly rather than through SetIsOn, which could refuse: two toggles are on at this
    // moment, and ActiveToggle may return this one.
    t->m_IsOn = false;
    t->ShowCheck();
    if (notify) t->onValueChanged.Fire(false);
  }
}

void ToggleGroup::OnDestroy() {
  for (Toggle* t : m_Toggles) t->m_Group = nullptr;
  m_Toggles.clear();
}

}  // namespace engine::ui
