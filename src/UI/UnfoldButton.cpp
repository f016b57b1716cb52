/*
 * Sets the icon's z angle to 180 or 0 degrees, keeping x and y.
 */
#include "UI/UnfoldButton.h"

void UnfoldButton::UpdateButton(bool scrolled) {
  if (!m_Icon) return;
  engine::Vector3 e = m_Icon->localEulerAngles();
  e.z = scrolled ? 180.0f : 0.0f;
  m_Icon->setLocalEulerAngles(e);
}
