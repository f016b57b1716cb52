#pragma once
#include "engine/core/GameObject.h"

// The lathe's spin: Euler rates in degrees per second about the piece's own axes.
class Rotator : public engine::Component {
 public:
  engine::Vector3 turingSpeed{0, 10000, 0};
  engine::Vector3 paintSpeed{0, 260, 0};
  engine::Vector3 speed;

  void Awake() override;
  void Update() override;
};
