#pragma once
// One frame of the game, the same in the window and headless: time, lifecycle hooks,
// routines and delayed calls, SDK completions, deferred destruction and scene loads,
// then the saved settings reach the disk.
namespace engine {

class GameLoop {
 public:
  static void RunFrame(float unscaledDelta, double realDelta);
  // Normal quit: tell the game, write everything back, destroy every scene.
  static void Shutdown();
};

}  // namespace engine
