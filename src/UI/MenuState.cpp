/*
 * Gives a menu state's enumerator name as a string literal, which the caller must not free.
 */
#include "UI/MenuState.h"

const char* ToString(MenuState s) {
  switch (s) {
    case MenuState::StartMenu: return "StartMenu";
    case MenuState::CLIENTORDER: return "CLIENTORDER";
    case MenuState::InGame: return "InGame";
    case MenuState::LeftMeta: return "LeftMeta";
    case MenuState::RightMeta: return "RightMeta";
    case MenuState::Shop: return "Shop";
    case MenuState::EndGame: return "EndGame";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}
