#pragma once
// The engine's state between frames and the one call that puts all of it back to how a
// fresh process starts. Each subsystem keeps its own class-level state; this is the list
// of all of it, so nothing is forgotten when a test, a tool or a restart needs a clean
// engine:
//
//   scenes         SceneManager: the active and persistent scenes, the registry, load events
//   tweens         Tweens: every running tween and sequence
//   time           Time: frame clock, time scale, frame count; WallClock: a fixed instant
//   input          Input: pointer, keys, whether a keyboard is there
//   application    Application: quit request, headless flag, focus and quit events
//   interface      UIEventSystem: the touch in progress; Screen: the screen size
//   advert         Sdk: advert pacing, rewarded state, pending completions, the presenter;
//                  RemoteConfig: the remote records
//   audio          AudioMixer::Default(): output format and master volume
//   renderers      SceneRenderer::Get(): the scene lighting
//   settings       Settings: the saved values, read again from the current data folder
//   saves          SaveWriter: every save handed over is written before the reset ends
//
// The data folder and the resource roots are where the process was told to look; a reset
// keeps them. The game keeps its own class-level state and resets it itself.
namespace engine {

// Destroys every scene (the persistent one too), then resets everything listed above.
void ResetEngineState();

}  // namespace engine
