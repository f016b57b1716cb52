/*
 * Turns a text script, or a built-in carving run, into timed pointer points and timed key presses,
 * then replays them through engine::Input. Apply keeps no playback position and works everything
 * out from the frame number it is given. A key fires only on its exact frame, so a skipped frame
 * loses it, while the pointer is interpolated and tolerates gaps.
 */
#include "ScriptedInput.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

std::optional<ScriptedInput> ScriptedInput::Parse(const std::string& script, std::string* error) {
  auto bad = [&](const std::string& why) -> std::optional<ScriptedInput> {
    if (error) *error = why;
    return std::nullopt;
  };
  ScriptedInput s;
  std::stringstream ss(script);
  std::string entry;
  while (std::getline(ss, entry, ';')) {
    if (entry.empty()) continue;
    long f = 0;
    float x = 0, y = 0;
    char key[16] = {};
    int used = 0;
    // The count of characters read must match the whole entry, so trailing text is refused:
    // "10:0.5,0.5x" yields three numbers but stops one character short. "5:Space" fails at the
    // first coordinate and is tried as a key next.
    if (std::sscanf(entry.c_str(), "%ld:%f,%f%n", &f, &x, &y, &used) == 3 && used == static_cast<int>(entry.size())) {
      if (f < 0) return bad("negative frame in script entry: " + entry);
      // Written as a negated range test so that NaN, which %f can read, is refused too.
      if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) return bad("script point off the screen (0..1): " + entry);
      s.m_Points.push_back({f, x, y});
    } else if (std::sscanf(entry.c_str(), "%ld:%15s%n", &f, key, &used) == 2 &&
               used == static_cast<int>(entry.size())) {
      if (f < 0) return bad("negative frame in script entry: " + entry);
      std::string k = key;
      engine::Key which;
      if (k == "Space")
        which = engine::Key::Space;
      else if (k == "D")
        which = engine::Key::D;
      else if (k == "R")
        which = engine::Key::R;
      else if (k == "S")
        which = engine::Key::S;
      else if (k == "Enter")
        which = engine::Key::Enter;
      else
        return bad("unknown key in script: " + k);
      s.m_Keys.push_back({f, which});
    } else {
      return bad("bad script entry: " + entry);
    }
  }
  // Apply needs points in frame order; the stable sort keeps script order for points that share a
  // frame. Keys are matched one by one and need no order.
  std::stable_sort(s.m_Points.begin(), s.m_Points.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return s;
}

ScriptedInput ScriptedInput::DefaultCarving() {
  ScriptedInput s;
  s.m_Keys = {{5, engine::Key::Space}, {10, engine::Key::Space}};
  long f = 70;  // after the camera has settled on the lathe (drags wait for it)
  s.m_Points.push_back({f, 0.5f, 0.28f});
  float y = 0.36f;
  bool right = true;
  for (int pass = 0; pass < 6; ++pass) {
    // The sweeps end at frames 140, 210 and so on to 490, with y rising from 0.36 to 0.42.
    f += 70;
    s.m_Points.push_back({f, right ? 0.82f : 0.18f, y});
    y += 0.012f;
    right = !right;
  }
  f += 40;
  s.m_Points.push_back({f, 0.5f, 0.25f});
  return s;
}

long ScriptedInput::LastFrame() const {
  long last = 0;
  for (auto& p : m_Points) last = std::max(last, p.frame);
  for (auto& k : m_Keys) last = std::max(last, k.frame);
  return last;
}

void ScriptedInput::Apply(long frame, int w, int h) const {
  for (auto& k : m_Keys)
    if (k.frame == frame) engine::Input::PressKey(k.key);
  if (m_Points.empty()) return;
  if (frame < m_Points.front().frame || frame > m_Points.back().frame) {
    engine::Input::SetPointer(engine::Input::pointerPosition(), false);
    return;
  }
  // Picks the last point at or before this frame. Between points at frames 10 and 20, frame 15
  // gives t = 0.5; at the final point b is a, and t stays 0 instead of dividing by zero.
  size_t i = 0;
  while (i + 1 < m_Points.size() && m_Points[i + 1].frame <= frame) ++i;
  const Point& a = m_Points[i];
  const Point& b = i + 1 < m_Points.size() ? m_Points[i + 1] : a;
  const float t = b.frame > a.frame ? static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame) : 0;
  const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
  // The pointer is already up on the last point's own frame, so a press needs points on at least
  // two different frames.
  engine::Input::SetPointer({x * static_cast<float>(w), y * static_cast<float>(h)}, frame < m_Points.back().frame);
}
