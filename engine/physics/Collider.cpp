#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

Collider::~Collider() { Unregister(); }

void Collider::OnEnable() {
  if (m_Registered) return;
  s_Registered.push_back(this);
  m_Registered = true;
}

void Collider::OnDisable() { Unregister(); }

void Collider::Unregister() {
  if (!m_Registered) return;
  auto it = std::find(s_Registered.begin(), s_Registered.end(), this);
  if (it != s_Registered.end()) s_Registered.erase(it);
  m_Registered = false;
}

}  // namespace engine
