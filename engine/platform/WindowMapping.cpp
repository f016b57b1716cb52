/*
 * Does the window loop's arithmetic: fitting the picture, mapping positions into it, reducing
 * presses to one state per frame, numbering fingers and timing frames. The rectangle from
 * FitInside feeds WindowToScreen. A tracker takes any number of events, then one EndFrame.
 */
#include "engine/platform/WindowMapping.h"

#include <algorithm>
#include <cstdint>

namespace engine {

WindowRect FitInside(int windowW, int windowH, int contentW, int contentH) {
  if (windowW <= 0 || windowH <= 0 || contentW <= 0 || contentH <= 0) return {};
  // Compare in 64 bits: window * content products overflow int at large sizes.
  const int64_t lhs = static_cast<int64_t>(windowW) * contentH, rhs = static_cast<int64_t>(windowH) * contentW;
  WindowRect r;
  // A 1920x1080 window with 540x960 content compares 1843200 with 583200, so the height fills: h =
  // 1080, w = 583200 / 960 = 607, x = 656.
  if (lhs > rhs) {  // window wider than the content: bars left and right
    r.h = windowH;
    r.w = static_cast<int>(rhs / contentH);
  } else {
    r.w = windowW;
    r.h = static_cast<int>(lhs / contentW);
  }
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (windowW - r.w) / 2;
  r.y = (windowH - r.h) / 2;
  return r;
}

Vector2 WindowToScreen(float windowX, float windowY, const WindowRect& fit, int screenW, int screenH) {
  if (fit.w <= 0 || fit.h <= 0 || screenW <= 0 || screenH <= 0) return {};
  const float sx = static_cast<float>(screenW) / static_cast<float>(fit.w);
  const float sy = static_cast<float>(screenH) / static_cast<float>(fit.h);
  const float x = (windowX - static_cast<float>(fit.x)) * sx;
  const float yFromTop = (windowY - static_cast<float>(fit.y)) * sy;
  // Pixel centres: window pixel row 0 (top) maps to screen row screenH - 1.
  const float y = static_cast<float>(screenH) - yFromTop;
  return {std::clamp(x, 0.0f, static_cast<float>(screenW) - 0.5f),
          std::clamp(y, 0.0f, static_cast<float>(screenH) - 0.5f)};
}

void PointerTracker::Press(Vector2 pos) {
  m_Pos = pos;
  m_Down = true;
  m_PressedThisFrame = true;
  m_ReleasePending = false;
}

void PointerTracker::Release(Vector2 pos) {
  m_Pos = pos;
  // After a Cancel the late release still moves the position but changes nothing else.
  if (!m_Down) return;
  m_Down = false;
  if (m_PressedThisFrame) m_ReleasePending = true;
}

void PointerTracker::Cancel() {
  m_Down = false;
  m_ReleasePending = false;
  m_PressedThisFrame = false;
}

PointerTracker::State PointerTracker::EndFrame() {
  // A pending release counts as held for this one report; clearing it below makes the next report
  // up.
  State s{m_Pos, m_Down || m_ReleasePending};
  m_PressedThisFrame = false;
  m_ReleasePending = false;
  return s;
}

int FingerIds::Land(int64_t osFinger, bool pointerFree) {
  // A finger that is already down keeps its id, so a repeated landing takes no second slot.
  if (const int known = Find(osFinger); known >= 0) return known;
  for (int id = pointerFree ? 0 : 1; id < kMaxFingers; ++id)
    if (!m_Used[static_cast<size_t>(id)]) {
      m_Used[static_cast<size_t>(id)] = true;
      m_Os[static_cast<size_t>(id)] = osFinger;
      return id;
    }
  return -1;
}

int FingerIds::Find(int64_t osFinger) const {
  for (int id = 0; id < kMaxFingers; ++id)
    if (m_Used[static_cast<size_t>(id)] && m_Os[static_cast<size_t>(id)] == osFinger) return id;
  return -1;
}

int FingerIds::Lift(int64_t osFinger) {
  const int id = Find(osFinger);
  if (id >= 0) m_Used[static_cast<size_t>(id)] = false;
  return id;
}

double FramePacer::SleepBeforeNextFrame(double now) {
  if (m_Period <= 0) return 0;
  if (m_Deadline < 0) {
    m_Deadline = now;
    return 0;
  }
  // Counts on from the old deadline, not from now, so oversleeping is made up. At 60 per second a
  // deadline of 10.000 becomes 10.0167: at 10.010 the wait is 6.7 ms, while at 10.040 it is over a
  // period late and restarts from there.
  m_Deadline += m_Period;
  if (now - m_Deadline > m_Period) {
    m_Deadline = now;
    return 0;
  }
  return std::max(0.0, m_Deadline - now);
}

}  // namespace engine
