#pragma once
// One run of the game, written once for the window and the headless backend: each frame
// takes the input (the player's, a script's or the bot's), steps the game, draws the
// screen when someone looks at it, writes the screenshots asked for, and shows it.
#include "Options.h"

namespace engine {
class Image;
}

// Headless frames step 1/60 s of game time, and as much real time.
constexpr float kFixedStep = 1.0f / 60.0f;

// What differs between a window and a run without one.
class RunBackend {
 public:
  virtual ~RunBackend() = default;
  // The platform's input for this frame; called right after Input::BeginFrame.
  virtual void PollInput() {}
  // A window draws every frame; headless frames are drawn only for screenshots.
  virtual bool ShowsEveryFrame() const { return false; }
  virtual void Present(const engine::Image& /*screen*/) {}
  virtual void PumpSound(double /*seconds*/) {}
  // Ends the frame (a window waits for the next one); sets the next frame's game step and
  // real duration, in seconds.
  virtual void EndFrame(float& step, double& real) {
    step = kFixedStep;
    real = kFixedStep;
  }
  // The run is ending: let go of anything that feeds on the game (a sound thread).
  virtual void Stop() {}
};

// Runs until the frames run out, the bot has played its levels or a quit is asked for.
// Returns the exit code: 0, 1 when something asked for did not happen (a level failed, a
// screenshot was not taken), 2 when the run could not start (a report that cannot be
// written).
int RunGame(const Options& options, RunBackend& backend);

// Ends a run in order, once: the backend stops, the game is told it is quitting, every
// setting is written and every scene destroyed. Later calls do nothing. The window calls
// it too when the display goes away.
void EndRun(RunBackend& backend);
