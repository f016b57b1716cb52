#pragma once
#include "engine/core/GameObject.h"

namespace PerfectShape {

// Announces a perfect shape: the pop-up shows with a punch and goes again.
class UIController : public engine::Component {
 public:
  engine::GameObject* perfectPopUp = nullptr;
  float showTime = 1.4f;
  void Awake() override;
};

}  // namespace PerfectShape
