#pragma once
// Application-wide notifications from the platform: focus changes (the app going to
// the background) and a normal quit.
#include "engine/core/Event.h"

namespace engine {

class Application {
 public:
  static Event<bool>& FocusChanged() { return s_Focus; }
  static Event<>& Quitting() { return s_Quitting; }
  static void RequestQuit() { s_QuitRequested = true; }
  static bool QuitRequested() { return s_QuitRequested; }
  static void ResetQuit() { s_QuitRequested = false; }
  static bool IsHeadless() { return s_Headless; }
  static void SetHeadless(bool h) { s_Headless = h; }

 private:
  static inline Event<bool> s_Focus;
  static inline Event<> s_Quitting;
  static inline bool s_QuitRequested = false;
  static inline bool s_Headless = true;
};

}  // namespace engine
