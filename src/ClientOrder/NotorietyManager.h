#pragma once
#include "engine/core/Event.h"

class NotorietyManager {
 public:
  // _Accuracy (the new minimum accuracy), _Reward (factor on the level's reward)
  static inline engine::Event<float, float> EventOnNotorietyChange;
};
