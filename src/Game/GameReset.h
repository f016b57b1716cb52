#pragma once
// The game's own class-level state (counters, flags, the binary save store's memory and
// the class-wide events of its managers) and the one call that puts it back to how a fresh process starts. The engine's
// state has its own reset (engine::ResetEngineState); a clean start needs both, engine
// first, so that every scene object has unsubscribed before the events are cleared.
void ResetGameState();
