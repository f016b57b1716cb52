#pragma once
// A camera rig's idle motion: a slow roll of a fraction of a degree about the view, so the
// waiting start screen breathes a little.
#include "engine/core/GameObject.h"

class RigSway : public engine::Component {
 public:
  float degrees = 0.6f;  // largest roll either way
  float period = 6.0f;   // seconds for one sway back and forth
  engine::Vector3 axis{0, 1, 0};

  void Update() override;

 private:
  float m_Time = 0;
};
