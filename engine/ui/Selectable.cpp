#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::SetTargetGraphic(UIGraphic* g) { m_Target = g ? g->HandleOf(g) : Handle<UIGraphic>(); }

void Selectable::Awake() {
  if (!m_Target)
    if (UIGraphic* g = gameObject().GetComponent<UIGraphic>()) SetTargetGraphic(g);
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (m_GroupsAt != SceneStructure::Revision()) FindGroups();
  for (const CanvasGroup* g : m_Groups)
    if (g->enabled() && !g->interactable) return false;
  return true;
}

void Selectable::FindGroups() const {
  // Asked of every control on every frame; the walk and its lookups by type are made
  // again only once the hierarchy or its components changed.
  m_Groups.clear();
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>()) m_Groups.push_back(g);
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  m_GroupsAt = SceneStructure::Revision();
}

void Selectable::OnPointerDown(const PointerEvent&) { m_Pressed = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&) { m_Pressed = false; }
void Selectable::OnPointerCancel() { m_Pressed = false; }

void Selectable::OnDisable() {
  m_Pressed = false;
  m_Scale = 1.0f;
  ApplyScale();
}

void Selectable::Update() {
  const bool on = IsInteractable();
  if (UIGraphic* g = m_Target.Get()) g->stateTint = !on ? disabledColor : (m_Pressed ? pressedColor : normalColor);
  // Eases towards the pressed (or resting) size; frame-rate independent.
  const float goal = m_Pressed ? std::clamp(pressedScale, 0.1f, 2.0f) : 1.0f;
  const float k = 1.0f - std::exp(-22.0f * Time::unscaledDeltaTime());
  m_Scale += (goal - m_Scale) * k;
  if (std::fabs(m_Scale - goal) < 1e-4f) m_Scale = goal;
  ApplyScale();
}

void Selectable::ApplyScale() {
  if (m_Scale == m_AppliedScale) return;
  // Relative so that a scale set by the layout or an animation is kept.
  Vector3 s = transform().localScale();
  const float ratio = m_Scale / m_AppliedScale;
  transform().setLocalScale({s.x * ratio, s.y * ratio, s.z});
  m_AppliedScale = m_Scale;
}

}  // namespace engine::ui
