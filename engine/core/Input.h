#pragma once
// The pointer (mouse or first finger), every finger on the screen, and the keyboard, as
// the backend reported them for this frame. Positions are screen pixels from the
// bottom-left; deltas are the movement since the previous frame.
//
// Everything here comes from outside the game (an OS driver, a script, a bot), so a
// position that is not finite is refused at the door: the last good position stays and
// the first refusal is logged.
#include <array>
#include <bitset>
#include <span>

#include "engine/math/Vector.h"

namespace engine {

enum class Key { Space, A, B, D, G, I, R, S, Escape, Enter, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One contact. The mouse, while its button is held, is finger 0; a touch screen's
// first finger is finger 0 too, further fingers count up from 1.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // zero in the frame the finger lands
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kPointerId = 0;

  static Vector2 pointerPosition() { return s_Pos; }
  // The pointer's movement since the previous frame; zero in the frame it is pressed, so
  // a finger landing somewhere new is not a drag from where it was lifted.
  static Vector2 pointerDelta() { return s_Delta; }
  static bool pointerHeld() { return s_Held; }
  static bool pointerPressedThisFrame() { return s_Held && !s_WasHeld; }
  static bool pointerReleasedThisFrame() { return !s_Held && s_WasHeld; }
  // The contacts of this frame, in the order they landed; a contact lifted this frame is
  // still listed (phase Ended or Canceled) and gone the next.
  static std::span<const Touch> touches() { return {s_Touches.data(), static_cast<size_t>(s_TouchCount)}; }
  static int touchCount() { return s_TouchCount; }
  static bool GetKeyDown(Key k) { return s_KeysDown[static_cast<size_t>(k)]; }
  // Debug keys exist for keyboard builds only: off headless unless a script presses them.
  static bool KeyboardAvailable() { return s_Keyboard; }

  // Backend side. Call BeginFrame, then report the frame's state, then run the frame.
  static void BeginFrame();
  // The pointer; while held it is also finger 0. A non-finite position keeps the last one.
  static void SetPointer(Vector2 pos, bool held);
  // Another finger (id 1 and up) held at `pos`, or lifted there (`held` false). A finger
  // not reported in a frame stays where it was.
  static void SetTouch(int fingerId, Vector2 pos, bool held);
  // Every finger is gone without a release (focus lost): phase Canceled.
  static void CancelTouches();
  static void PressKey(Key k) { s_KeysDown.set(static_cast<size_t>(k)); }
  // The game took this key's press this frame (Escape closing a pop-up), so nothing after it acts on it.
  static void ConsumeKey(Key k) { s_KeysDown.reset(static_cast<size_t>(k)); }
  static void SetKeyboardAvailable(bool k) { s_Keyboard = k; }
  static void Reset();

 private:
  static bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
  static bool AcceptPosition(Vector2 pos);
  static Touch* FindTouch(int fingerId);
  static void UpdateTouch(int fingerId, Vector2 pos, bool held);

  static inline Vector2 s_Pos, s_PrevPos, s_Delta;
  static inline bool s_Held = false, s_WasHeld = false, s_Keyboard = false;
  static inline bool s_RefusalLogged = false;
  static inline std::bitset<static_cast<size_t>(Key::Count)> s_KeysDown;
  static inline std::array<Touch, kMaxTouches> s_Touches{};
  static inline int s_TouchCount = 0;
};

}  // namespace engine
