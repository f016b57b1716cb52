/*
 * Integrates linear and angular motion once per frame. AddForce and AddTorque either gather
 * continuous pushes in m_Force and m_Torque or change the velocities at once; Update turns the
 * gathered sums into velocity, applies drag, then moves and turns the transform by the new
 * velocities.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"

namespace engine {

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: m_Force += f; break;
    // Update divides by mass again, so an acceleration of 2 on a mass of 4 is stored as 8 and
    // comes back as 2.
    case ForceMode::Acceleration: m_Force += f * mass; break;
    case ForceMode::Impulse: velocity += f / (mass > 0 ? mass : 1); break;
    case ForceMode::VelocityChange: velocity += f; break;
  }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: m_Torque += t; break;
    case ForceMode::Acceleration: m_Torque += t * mass; break;
    case ForceMode::Impulse: angularVelocity += t / (mass > 0 ? mass : 1); break;
    case ForceMode::VelocityChange: angularVelocity += t; break;
  }
  if (angularVelocity.Length() > maxAngularVelocity)
    angularVelocity = angularVelocity.Normalized() * maxAngularVelocity;
}

void Rigidbody::Update() {
  if (isKinematic) return;
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  const float invMass = mass > 0 ? 1.0f / mass : 1.0f;
  velocity += (m_Force * invMass + (useGravity ? kGravity : Vector3{})) * dt;
  angularVelocity += m_Torque * invMass * dt;
  // Dividing rather than subtracting means a long frame cannot reverse the motion: drag 1 with dt
  // 0.5 keeps two thirds of the velocity.
  velocity *= 1.0f / (1.0f + drag * dt);
  angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
  if (angularVelocity.Length() > maxAngularVelocity)
    angularVelocity = angularVelocity.Normalized() * maxAngularVelocity;
  m_Force = m_Torque = {};
  Transform& t = transform();
  t.setPosition(t.position() + velocity * dt);
  const float w = angularVelocity.Length();
  if (w > 1e-6f) t.setRotation(Quaternion::AngleAxis(w * dt * kRad2Deg, angularVelocity / w) * t.rotation());
}

}  // namespace engine
