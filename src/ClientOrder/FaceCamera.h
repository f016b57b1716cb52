#pragma once
// A billboard: every frame the object turns to face the way the main camera looks (along
// its forward, with its up), then adds a fixed turn of its own.
#include "engine/core/GameObject.h"

class FaceCamera : public engine::Component {
 public:
  engine::Vector3 RotationToAdd{0, 0, 0};  // Euler degrees, added to the local angles

  void LateUpdate() override;

 private:
  // What the last turn was worked out from, and the local rotation it gave.
  struct Faced {
    engine::Quaternion camera, parent, result;
    engine::Vector3 added;
    bool parented = false;
  };
  Faced m_Faced;
  bool m_HasFaced = false;
};
