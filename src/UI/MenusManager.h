#pragma once
#include "engine/core/Event.h"

class MenusManager {
 public:
  // true: the screen has faded to black; false: the fade from black has finished.
  static inline engine::Event<bool> EventOnFade;
};
