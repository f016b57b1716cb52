#pragma once
#include <string_view>

enum class GameState {
  START = 0,
  CLIENT = 1,
  TURNING = 2,
  SMOOTHING = 3,
  PAINTING = 4,
  STENCIL = 5,
  FINAL = 6,
  NEXT = 7
};

// The state's own name ("START", "TURNING", ...), as analytics report it.
std::string_view ToString(GameState s);
