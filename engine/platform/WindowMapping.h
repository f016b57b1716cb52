#pragma once
// The pure arithmetic between the OS window and the game's screen: where the screen image
// sits inside a window of another shape, and which screen pixel a mouse position hits.
// Kept free of SDL so it can be tested on a machine without a display.
#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// Pixel rectangle with a top-left origin, the way window systems count.
struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const WindowRect&) const = default;
};

// The largest rectangle of the content's aspect that fits in the window, centred
// (letterboxed or pillarboxed). Degenerate sizes give an empty rectangle.
WindowRect FitInside(int windowW, int windowH, int contentW, int contentH);

// A window position (top-left origin) to screen pixels (bottom-left origin, the game's
// convention), through the letterboxed `fit`. Positions outside the picture clamp to
// its edge so a drag that leaves the picture keeps a sane pointer.
Vector2 WindowToScreen(float windowX, float windowY, const WindowRect& fit, int screenW, int screenH);

// Mouse buttons arrive as events; the game reads one pointer state per frame. A click
// shorter than a frame must still be seen as held for one frame, or buttons would miss
// quick taps, so a release that follows a press in the same frame waits a frame.
class PointerTracker {
 public:
  void Move(Vector2 pos) { m_Pos = pos; }
  void Press(Vector2 pos);
  void Release(Vector2 pos);
  // Focus lost or the window left the screen: the finger is up.
  void Cancel();
  // The state to hand to the game this frame; consumes the frame's press/release.
  struct State {
    Vector2 position;
    bool held = false;
  };
  State EndFrame();

 private:
  Vector2 m_Pos;
  bool m_Down = false;  // the button as the OS sees it now
  bool m_PressedThisFrame = false;
  bool m_ReleasePending = false;  // released in the frame it was pressed
};

// Gives each finger on a touch screen the game's id: the first finger to land while the
// pointer is free becomes finger 0, the pointer (so a phone plays like a mouse); others
// take the lowest free id from 1. Ids are kept until the finger lifts.
class FingerIds {
 public:
  static constexpr int kMaxFingers = 10;
  // The game's id for a landing finger; -1 when every id is taken.
  int Land(int64_t osFinger, bool pointerFree);
  // The id of a finger on the screen; -1 for one that is not.
  int Find(int64_t osFinger) const;
  // Frees the finger's id; returns it (-1 for an unknown finger).
  int Lift(int64_t osFinger);
  bool PointerTaken() const { return m_Used[0]; }
  void Clear() { m_Used.fill(false); }

 private:
  std::array<int64_t, kMaxFingers> m_Os{};
  std::array<bool, kMaxFingers> m_Used{};
};

// Paces a loop to a frame rate in real time. Falling more than a frame behind (a slow
// frame, a debugger stop, the window being dragged) drops the debt instead of running
// frames back to back to catch up.
class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond) : m_Period(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0) {}
  // Called once per frame when its work is done, `now` in seconds on a steady clock;
  // returns how long to sleep before the next frame starts (0 the first time).
  double SleepBeforeNextFrame(double now);
  double Period() const { return m_Period; }

 private:
  double m_Period;
  double m_Deadline = -1;
};

}  // namespace engine
