#pragma once
#include "engine/core/Event.h"

// Moves the current piece between the camera poses of the level's stages.
class WoodAnimations {
 public:
  static inline engine::Event<> EventOnPaintingAnimationEnd;
  static inline engine::Event<> EventOnFinalAnimationEnd;
};
