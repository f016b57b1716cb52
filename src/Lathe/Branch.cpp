/*
 * Holds a twig still until a contact event comes near it, then detaches it and throws it off once,
 * with a random tilt and spin.
 */
#include "Lathe/Branch.h"

#include "Lathe/AvatarMovement.h"
#include "engine/core/Random.h"

void Branch::Awake() {
  if (!m_Rigidbody) m_Rigidbody = gameObject().GetComponent<engine::Rigidbody>();
  if (m_Rigidbody) m_Rigidbody->isKinematic = true;
  Track(AvatarMovement::EventOnIntersection.Subscribe([this](engine::Vector3 p, bool) {
    const engine::Vector3 b = transform().position();
    // With the default margin of 0.06, contact at x = 1 ejects twigs strictly between 0.94 and
    // 1.06, if p.z is also low enough.
    if (!m_IsEjected && p.x - m_EjectData.margin < b.x && b.x < p.x + m_EjectData.margin &&
        p.z < b.z + transform().localScale().z)
      EjectBranch();
  }));
}

void Branch::EjectBranch() {
  if (m_IsEjected) return;
  m_IsEjected = true;
  auto& rnd = engine::Random::Global();
  const float angle = rnd.Range(20.0f, 60.0f);
  transform().SetParent(nullptr, true);
  const engine::Vector3 dir = engine::Quaternion::AngleAxis(angle, transform().right()) * transform().up();
  if (m_Rigidbody) {
    // Must come first: a kinematic body does not respond to the impulses below.
    m_Rigidbody->isKinematic = false;
    m_Rigidbody->velocity = m_Rigidbody->angularVelocity = {};
    m_Rigidbody->AddForce(dir * 3.0f, engine::ForceMode::Impulse);
    const float r = rnd.Range(1000.0f, 5000.0f);
    m_Rigidbody->AddTorque(engine::Vector3{1, 1, 1} * r, engine::ForceMode::Impulse);
  }
  EventOnEject.Fire();
}
