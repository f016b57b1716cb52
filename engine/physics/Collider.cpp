/*
 * Keeps the shared collider list in step with enabling, disabling and destruction; m_Registered
 * makes a repeated call on either side do nothing.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

Collider::~Collider() { Unregister(); }

void Collider::OnEnable() {
  if (m_Registered) return;
  List().push_back(this);
  m_Registered = true;
}

void Collider::OnDisable() { Unregister(); }

void Collider::Unregister() {
  if (!m_Registered) return;
  auto it = std::find(List().begin(), List().end(), this);
  if (it != List().end()) List().erase(it);
  m_Registered = false;
}

}  // namespace engine
