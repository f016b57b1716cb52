#pragma once
// Which screen the player is on; each one has its camera rig.
#include <cstdint>

enum class MenuState : int32_t {
  StartMenu = 0,
  CLIENTORDER = 1,
  InGame = 2,
  LeftMeta = 3,
  RightMeta = 4,
  Shop = 5,
  EndGame = 6,
};

const char* ToString(MenuState s);
