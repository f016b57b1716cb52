#pragma once
// A fold-out panel's arrow: turned half a turn once the panel is scrolled open, back when
// it folds.
#include "engine/core/GameObject.h"

class UnfoldButton : public engine::Component {
 public:
  engine::Transform* m_Icon = nullptr;
  void UpdateButton(bool scrolled);
};
