/*
 * Shows an amount as a label that grows, flies to a target, shrinks to nothing and then calls
 * back. Init sets the text, look and starting place, and must come before LaunchMoveBehaviour,
 * which starts from the current position and scales the size Init chose. Update derives all three
 * phases from one running time, so a long frame can skip a phase and still end at the target.
 */
#include "Lathe/CutterMoneyText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/Easing.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

void CutterMoneyText::Awake() {
  if (!m_Text) m_Text = gameObject().GetComponent<engine::ui::UIText>();
  m_Rect = gameObject().GetComponent<engine::ui::RectTransform>();
}

void CutterMoneyText::Init(engine::Vector2 position, float value, bool perfect, engine::Transform* parent) {
  if (parent && transform().parent() != parent) transform().SetParent(parent, false);
  if (m_Rect) {
    // Placed by its centre from the parent's bottom-left corner.
    m_Rect->anchorMin = m_Rect->anchorMax = {0, 0};
    m_Rect->pivot = {0.5f, 0.5f};
  }
  Place(position);
  // Fractions are cut off, so 12.9 shows as 12; NaN and infinity show as 0.
  m_Value = std::isfinite(value) ? static_cast<int>(value) : 0;
  const Look& look = perfect ? m_PerfectMaterial : m_BaseMaterial;
  m_Size = look.size;
  if (m_Text) {
    std::snprintf(m_Buffer, sizeof m_Buffer, "%d", m_Value);
    m_Text->text = m_Buffer;
    m_Text->color = look.color;
    m_Text->outline = true;
    m_Text->outlineColor = look.outline;
  }
  SetScale(1);
}

void CutterMoneyText::LaunchMoveBehaviour(engine::Vector2 target, std::function<void()> onArrived) {
  // A label still in flight drops its earlier callback without calling it.
  Stop();
  m_MoveSequence = {0, true, Position(), target};
  m_OnArrived = std::move(onArrived);
  SetScale(0);
}

void CutterMoneyText::Stop() {
  m_MoveSequence.running = false;
  m_OnArrived = nullptr;
}

engine::Vector2 CutterMoneyText::Position() const { return m_Rect ? m_Rect->anchoredPosition : engine::Vector2{}; }

void CutterMoneyText::Place(engine::Vector2 p) {
  if (m_Rect) m_Rect->anchoredPosition = p;
}

void CutterMoneyText::SetScale(float s) {
  // Text does not follow its rect's scale: the size itself grows and shrinks.
  if (m_Text) m_Text->fontSize = std::max(0.0f, m_Size * s);
}

void CutterMoneyText::Update() {
  if (!m_MoveSequence.running) return;
  MoveSequence& m = m_MoveSequence;
  m.time += engine::Time::deltaTime();
  using engine::EaseType;
  if (m.time < c_GROW_TIME) {
    SetScale(engine::Evaluate(EaseType::OutQuad, m.time / c_GROW_TIME));
    return;
  }
  SetScale(1);
  const float flight = m.time - c_GROW_TIME;
  if (flight < c_MOVE_TIME) {
    // OutQuad runs ahead of time: halfway through the flight it gives 0.75, so the label has
    // covered three quarters of the way.
    Place(engine::Vector2::Lerp(m.from, m.to, engine::Evaluate(EaseType::OutQuad, flight / c_MOVE_TIME)));
    return;
  }
  Place(m.to);
  const float shrink = flight - c_MOVE_TIME;
  if (shrink < c_SHRINK_TIME) {
    SetScale(1 - engine::Evaluate(EaseType::OutQuad, shrink / c_SHRINK_TIME));
    return;
  }
  SetScale(0);
  // Cleared before the callback, so that a launch made inside it stays running.
  m.running = false;
  // The callback may hand this label out again at once: take it first.
  std::function<void()> arrived = std::move(m_OnArrived);
  m_OnArrived = nullptr;
  if (arrived) arrived();
}
