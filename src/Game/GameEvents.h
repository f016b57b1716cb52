#pragma once
// The game-wide events of a level, apart from the state machine that raises them, so the
// lathe and the other subsystems can listen without depending on it. GameManager and
// LevelManager derive from these, so `GameManager::EventOnStartGame` and
// `LevelManager::EventOnLevelCompleted` name the same events. Class-level: they survive
// scene reloads; the owner clears them at its teardown so each load starts empty.
#include "engine/core/Event.h"

struct GameEvents {
  // True when the scene was reloaded after a finished level.
  static inline engine::Event<bool> EventOnMainMenu;
  static inline engine::Event<> EventOnClientOrder;
  static inline engine::Event<> EventOnLevelIncrease;
  static inline engine::Event<> EventOnStartGame;
  static inline engine::Event<> EventOnSmooting;
  static inline engine::Event<> EventOnPainting;
  static inline engine::Event<> EventOnPaintingEnd;
  static inline engine::Event<> EventOnStencil;
  static inline engine::Event<> EventOnFinalForced;
  static inline engine::Event<> EventOnFinal;
  static inline engine::Event<> EventOnNextLevel;
  static inline engine::Event<> EventOnReset;
  static inline engine::Event<> EventOnRestartLevel;
  static inline engine::Event<> EventOnReplayingLevel;
  static inline engine::Event<> EventOnSpecificShape;

  // Clears every game-wide event (teardown, and between tests).
  static void ClearEvents() {
    for (engine::Event<>* e :
         {&EventOnClientOrder, &EventOnLevelIncrease, &EventOnStartGame, &EventOnSmooting, &EventOnPainting,
          &EventOnPaintingEnd, &EventOnStencil, &EventOnFinalForced, &EventOnFinal, &EventOnNextLevel, &EventOnReset,
          &EventOnRestartLevel, &EventOnReplayingLevel, &EventOnSpecificShape})
      e->Clear();
    EventOnMainMenu.Clear();
  }
};

struct LevelEvents {
  // At the end of the final piece's animation: whether the level was completed.
  static inline engine::Event<bool> EventOnLevelCompleted;
};
