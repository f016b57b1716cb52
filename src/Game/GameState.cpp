/*
 * Gives each state its enumerator's spelling; a number cast to GameState that matches no
 * enumerator comes out as UNKNOWN.
 */
#include "Game/GameState.h"

std::string_view ToString(GameState s) {
  switch (s) {
    case GameState::START: return "START";
    case GameState::CLIENT: return "CLIENT";
    case GameState::TURNING: return "TURNING";
    case GameState::SMOOTHING: return "SMOOTHING";
    case GameState::PAINTING: return "PAINTING";
    case GameState::STENCIL: return "STENCIL";
    case GameState::FINAL: return "FINAL";
    case GameState::NEXT: return "NEXT";
  }
  return "UNKNOWN";
}
