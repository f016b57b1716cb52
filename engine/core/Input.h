#pragma once
// One pointer (mouse or finger) and the keyboard, as the backend reported them for
// this frame. Positions are screen pixels from the bottom-left.
#include <bitset>

#include "engine/math/Vector.h"

namespace engine {

enum class Key { Space, A, B, D, G, I, R, S, Escape, Count };

class Input {
 public:
  static Vector2 pointerPosition() { return s_Pos; }
  static bool pointerHeld() { return s_Held; }
  static bool pointerPressedThisFrame() { return s_Held && !s_WasHeld; }
  static bool pointerReleasedThisFrame() { return !s_Held && s_WasHeld; }
  static bool GetKeyDown(Key k) { return s_KeysDown[static_cast<size_t>(k)]; }
  // Debug keys exist for keyboard builds only: off headless unless a script presses them.
  static bool KeyboardAvailable() { return s_Keyboard; }

  // Backend side.
  static void BeginFrame() {
    s_WasHeld = s_Held;
    s_KeysDown.reset();
  }
  static void SetPointer(Vector2 pos, bool held) {
    s_Pos = pos;
    s_Held = held;
  }
  static void PressKey(Key k) { s_KeysDown.set(static_cast<size_t>(k)); }
  static void SetKeyboardAvailable(bool k) { s_Keyboard = k; }
  static void Reset() {
    s_Pos = {};
    s_Held = s_WasHeld = false;
    s_KeysDown.reset();
  }

 private:
  static inline Vector2 s_Pos;
  static inline bool s_Held = false, s_WasHeld = false, s_Keyboard = false;
  static inline std::bitset<static_cast<size_t>(Key::Count)> s_KeysDown;
};

}  // namespace engine
