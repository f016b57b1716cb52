#pragma once
// The hold before paint flows, stepped once a frame. With a delay d > 0 the timer grows by
// dt / d a frame and the ring shows timer / d, so paint starts when the ring is full
// (after one second for d = 1); with d = 0 the ring fills at once and paint starts on the
// next frame.
#include <algorithm>

class PaintHold {
 public:
  void Start(float delay) {
    m_Delay = std::max(delay, 0.0f);
    m_Timer = 0;
    m_Fill = m_Delay == 0 ? 1.0f : 0.0f;
    m_Running = true;
    m_ZeroWaited = false;
  }
  void Stop() {
    m_Running = false;
    m_Fill = 0;
  }
  // True on the frame the hold completes.
  bool Step(float dt) {
    if (!m_Running) return false;
    if (m_Delay == 0) {
      if (!m_ZeroWaited) return m_ZeroWaited = true, false;
      m_Running = false;
      return true;
    }
    if (m_Timer > m_Delay) {
      m_Running = false;
      return true;
    }
    m_Timer += dt / m_Delay;
    m_Fill = std::clamp(m_Timer / m_Delay, 0.0f, 1.0f);
    return false;
  }
  bool Running() const { return m_Running; }
  float Fill() const { return m_Fill; }

 private:
  float m_Delay = 1, m_Timer = 0, m_Fill = 0;
  bool m_Running = false, m_ZeroWaited = false;
};
