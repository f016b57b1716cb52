#pragma once
#include "engine/core/GameObject.h"

// Keyboard shortcuts for development builds: Space continues to the next state through
// the advert gate, D jumps to the debug level, R resets
// and S smooths the piece.
class DebugKeys : public engine::Component {
 public:
  void Update() override;
};
