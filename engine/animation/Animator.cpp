/*
 * Runs a state machine one step per frame: Advance adds the frame time, lets TryTransition change
 * state, then calls the current state's pose with its normalised time. States and parameters are
 * referred to by index, and both lists only grow, so a stored index stays valid. Parameters share
 * one int store whatever their kind, and setting or wiring an unknown name creates it. The machine
 * is idle until a state is added, as m_Current is -1 until then.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

int Animator::AddState(std::string name, float duration, bool loop, Pose pose) {
  const float d = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  m_States.push_back({std::move(name), d, loop, std::move(pose)});
  const int index = static_cast<int>(m_States.size()) - 1;
  if (m_Current < 0) Enter(index);
  return index;
}

void Animator::AddTriggerTransition(int from, int to, std::string trigger) {
  m_Transitions.push_back({from, to, Kind::Trigger, ParamIndex(trigger), true});
}

void Animator::AddBoolTransition(int from, int to, std::string parameter, bool value) {
  m_Transitions.push_back({from, to, Kind::Bool, ParamIndex(parameter), value});
}

void Animator::AddExitTransition(int from, int to) { m_Transitions.push_back({from, to, Kind::Exit, -1, true}); }

int Animator::FindParam(std::string_view name) const {
  for (size_t i = 0; i < m_Params.size(); ++i)
    if (m_Params[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::ParamIndex(std::string_view name) {
  const int found = FindParam(name);
  if (found >= 0) return found;
  m_Params.push_back({std::string(name), 0});
  return static_cast<int>(m_Params.size()) - 1;
}

void Animator::SetBool(std::string_view name, bool value) {
  m_Params[static_cast<size_t>(ParamIndex(name))].value = value;
}
bool Animator::GetBool(std::string_view name) const { return GetInteger(name) != 0; }
void Animator::SetInteger(std::string_view name, int value) {
  m_Params[static_cast<size_t>(ParamIndex(name))].value = value;
}
// A name never set or wired reads 0, so GetBool and IsTriggerSet give false without adding a
// parameter.
int Animator::GetInteger(std::string_view name) const {
  const int i = FindParam(name);
  return i < 0 ? 0 : m_Params[static_cast<size_t>(i)].value;
}
void Animator::SetTrigger(std::string_view name) { SetInteger(name, 1); }
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = FindParam(name); i >= 0) m_Params[static_cast<size_t>(i)].value = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const { return GetInteger(name) != 0; }

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return m_Current < 0 ? none : m_States[static_cast<size_t>(m_Current)].name;
}

float Animator::NormalizedTime() const {
  if (m_Current < 0) return 0;
  const State& s = m_States[static_cast<size_t>(m_Current)];
  // A state with no length counts as finished. Otherwise a looping state keeps the fraction: 5 s
  // into a 2 s loop is 2.5, read as 0.5.
  if (s.duration <= 0) return 1;
  const float t = m_Time / s.duration;
  return s.loop ? t - std::floor(t) : std::min(t, 1.0f);
}

void Animator::Enter(int state) {
  m_Current = state;
  m_Time = 0;
}

bool Animator::TryTransition() {
  const State& s = m_States[static_cast<size_t>(m_Current)];
  // Insertion order is priority: the first transition whose condition holds is taken.
  for (const Transition& t : m_Transitions) {
    if (t.from != kAnyState && t.from != m_Current) continue;
    // An any-state bool or exit transition into the current state would re-enter it again and
    // again and hold its time at 0. A trigger may restart the state, since it is used up once.
    if (t.to == m_Current && t.from == kAnyState && t.kind != Kind::Trigger) continue;
    bool take = false;
    switch (t.kind) {
      case Kind::Trigger: take = m_Params[static_cast<size_t>(t.parameter)].value != 0; break;
      case Kind::Bool: take = (m_Params[static_cast<size_t>(t.parameter)].value != 0) == t.value; break;
      case Kind::Exit: take = !s.loop && m_Time >= s.duration; break;
    }
    if (!take) continue;
    // Cleared before the next hop, which could otherwise take the same trigger again.
    if (t.kind == Kind::Trigger) m_Params[static_cast<size_t>(t.parameter)].value = 0;
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (m_Current < 0) return;
  m_Time += std::isfinite(dt) && dt > 0 ? dt : 0.0f;
  // A few hops at most in one frame (a trigger, then a state that ends at once).
  for (int hops = 0; hops < 4 && TryTransition(); ++hops) {
  }
  const State& s = m_States[static_cast<size_t>(m_Current)];
  // Keeps the running time small, as float steps grow coarser with size.
  if (s.loop && s.duration > 0 && m_Time >= s.duration) m_Time = std::fmod(m_Time, s.duration);
  if (s.pose) s.pose(NormalizedTime());
}

void Animator::Update() { Advance(Time::unscaledDeltaTime()); }

}  // namespace engine
