#pragma once
// One frame of the game, the same in the window and headless: time, lifecycle hooks,
// routines and delayed calls, SDK completions, deferred destruction and scene loads,
// then the saved settings are handed to the save writer thread.
namespace engine {

class GameLoop {
 public:
  static void RunFrame(float unscaledDelta, double realDelta);
  // Normal quit: tell the game, destroy every scene, write everything back and wait until
  // every save is on disk.
  static void Shutdown();
};

}  // namespace engine
