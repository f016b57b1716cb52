#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

struct BranchEjectData {
  float margin = 0.06f;
  float minAngle = 20;
  float maxAngle = 60;
};

// A twig left on the blank: when the chisel cuts beside it, it flies off.
class Branch : public engine::Component {
 public:
  engine::Rigidbody* m_Rigidbody = nullptr;
  BranchEjectData m_EjectData;
  bool m_IsEjected = false;

  static inline engine::Event<> EventOnEject;

  void EjectBranch();
  void Awake() override;
};
