#pragma once
// A debug label with the player's cohort name, read once on its first frame.
#include "engine/core/GameObject.h"

class CohortText : public engine::Component {
 protected:
  void Start() override;
};
