/*
 * Fades a window through its canvas group. Show and Hide start a transition, Update moves the
 * alpha until the time is up, and the Instant forms go straight to the end state. Input is off
 * during a fade and returns only once the window is fully shown.
 */
#include "UI/Window.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void Window::Awake() {
  if (!m_Group) m_Group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!m_Group) m_Group = gameObject().AddComponent<engine::ui::CanvasGroup>();
  Init();
}

void Window::Init() {
  m_Visible = false;
  m_InTransition = false;
  SetGroup(0, false);
}

void Window::SetGroup(float alpha, bool live) {
  if (!m_Group) return;
  m_Group->alpha = alpha;
  m_Group->interactable = live;
  m_Group->blocksRaycasts = live;
}

void Window::StartTransition(bool visible) {
  m_Visible = visible;
  // Unscaled time lets the fade run even when the game's time scale is zero.
  m_StartTime = engine::Time::unscaledTime();
  m_Duration = visible ? m_FadeInDuration : m_FadeOutDuration;
  m_InTransition = true;
  if (m_Group) {
    m_Group->interactable = false;
    m_Group->blocksRaycasts = false;
  }
}

void Window::Show() {
  StartTransition(true);
  RaiseShow();
}

void Window::Hide() {
  // Hiding a window that is already hidden starts no fade, yet the hide event is still raised.
  if (m_Visible) StartTransition(false);
  RaiseHide();
}

void Window::ShowInstant() {
  m_Visible = true;
  // Drops a running fade, so no finished event follows it.
  m_InTransition = false;
  SetGroup(1, true);
  RaiseShow();
}

void Window::HideInstant() {
  if (m_Visible) {
    m_Visible = false;
    m_InTransition = false;
    SetGroup(0, false);
  }
  RaiseHide();
}

void Window::Transition(bool visible, bool instant) {
  if (visible)
    instant ? ShowInstant() : Show();
  else
    instant ? HideInstant() : Hide();
}

void Window::Update() {
  if (!m_InTransition) return;
  // A duration of zero or less finishes on the next Update. With 0.3 seconds, 0.1 seconds in gives
  // p of about 0.33: alpha 0.33 when showing, 0.67 when hiding.
  const float p = m_Duration > 0 ? (engine::Time::unscaledTime() - m_StartTime) / m_Duration : 1.0f;
  if (p < 1) {
    if (m_Group) m_Group->alpha = m_Visible ? p : 1 - p;
    return;
  }
  SetGroup(m_Visible ? 1.0f : 0.0f, m_Visible);
  m_InTransition = false;
  RaiseTransitionFinished();
}
