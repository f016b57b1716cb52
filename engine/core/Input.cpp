#include "engine/core/Input.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Input::BeginFrame() {
  s_WasHeld = s_Held;
  s_PrevPos = s_Pos;
  s_Delta = {};
  s_KeysDown.reset();
  // Fingers lifted last frame are gone; the rest start the frame standing still.
  int kept = 0;
  for (int i = 0; i < s_TouchCount; ++i) {
    Touch t = s_Touches[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    s_Touches[static_cast<size_t>(kept++)] = t;
  }
  s_TouchCount = kept;
}

bool Input::AcceptPosition(Vector2 pos) {
  if (Finite(pos)) return true;
  if (!s_RefusalLogged) {
    s_RefusalLogged = true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Input: refused a pointer position that is not finite (%g, %g); keeping the last one",
                  static_cast<double>(pos.x), static_cast<double>(pos.y));
    Log::Error(text);
  }
  return false;
}

void Input::SetPointer(Vector2 pos, bool held) {
  if (AcceptPosition(pos)) s_Pos = pos;
  s_Held = held;
  s_Delta = pointerPressedThisFrame() ? Vector2{} : s_Pos - s_PrevPos;
  UpdateTouch(kPointerId, s_Pos, held);
}

void Input::SetTouch(int fingerId, Vector2 pos, bool held) {
  if (fingerId == kPointerId) return SetPointer(pos, held);
  if (fingerId < 0) return;
  Touch* t = FindTouch(fingerId);
  if (!AcceptPosition(pos)) {
    if (!t) return;  // nowhere sane to put a new finger
    pos = t->position;
  }
  UpdateTouch(fingerId, pos, held);
}

void Input::CancelTouches() {
  for (int i = 0; i < s_TouchCount; ++i) s_Touches[static_cast<size_t>(i)].phase = TouchPhase::Canceled;
  s_Held = false;
  s_Delta = {};
}

Touch* Input::FindTouch(int fingerId) {
  for (int i = 0; i < s_TouchCount; ++i)
    if (s_Touches[static_cast<size_t>(i)].fingerId == fingerId) return &s_Touches[static_cast<size_t>(i)];
  return nullptr;
}

void Input::UpdateTouch(int fingerId, Vector2 pos, bool held) {
  Touch* t = FindTouch(fingerId);
  if (!t) {
    // A lift of a finger that never landed, or more fingers than a hand has: nothing to list.
    if (!held || s_TouchCount >= kMaxTouches) return;
    s_Touches[static_cast<size_t>(s_TouchCount++)] = Touch{fingerId, pos, {}, TouchPhase::Began};
    return;
  }
  const bool lifted = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
  if (lifted) {
    // Landing again in the frame it was lifted: a new touch in the old slot.
    if (held) *t = Touch{fingerId, pos, {}, TouchPhase::Began};
    return;
  }
  if (t->phase != TouchPhase::Began) t->deltaPosition += pos - t->position;
  t->position = pos;
  if (!held)
    t->phase = TouchPhase::Ended;
  else if (t->phase != TouchPhase::Began)
    t->phase = t->deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Input::Reset() {
  s_Pos = s_PrevPos = s_Delta = {};
  s_Held = s_WasHeld = false;
  s_RefusalLogged = false;
  s_KeysDown.reset();
  s_TouchCount = 0;
}

}  // namespace engine
