#pragma once
// The restart button of the carving screen moves to its own place when the screen starts,
// except in the counter version of the game, whose layout keeps it where the screen put it.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class ReplayButton : public engine::Component {
 public:
  engine::Vector2 m_AnchoredPosition{56, -10};

 protected:
  void Start() override;
};
