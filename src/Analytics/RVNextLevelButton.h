#pragma once
#include "engine/core/Event.h"

class RVNextLevelButton {
 public:
  // The skip-level rewarded video was watched.
  static inline engine::Event<> OnNextLevelComplete;
};
