#pragma once
// A light rigid body: gravity, forces, velocity and spin integrated each frame. Enough
// for parts that fly off and fall; there are no contacts.
#include "engine/core/GameObject.h"

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  float maxAngularVelocity = 7;  // radians per second
  Vector3 velocity;
  Vector3 angularVelocity;  // radians per second, world axes

  static constexpr Vector3 kGravity{0, -9.81f, 0};

  void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);
  void Update() override;

 private:
  Vector3 m_Force, m_Torque;
};

}  // namespace engine
