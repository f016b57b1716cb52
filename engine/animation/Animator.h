#pragma once
// A small animation state machine: named states, each a timed pose (looping or not), and
// transitions taken on a trigger, on a bool parameter's value or when a state's time is
// up. Parameters are bools, ints and triggers addressed by name; a trigger stays set until
// a transition uses it (or it is reset). The current state's pose is applied every frame
// with its normalised time, on unscaled time so a paused game still animates its screens.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Animator : public Component {
 public:
  using Pose = std::function<void(float normalizedTime)>;
  static constexpr int kAnyState = -1;

  // Returns the state's index; the first state added is where the machine starts.
  int AddState(std::string name, float duration, bool loop, Pose pose);
  // From `from` (or kAnyState) to `to` when the trigger is set.
  void AddTriggerTransition(int from, int to, std::string trigger);
  // From `from` to `to` while the bool parameter has the value.
  void AddBoolTransition(int from, int to, std::string parameter, bool value);
  // From `from` to `to` once a state that does not loop has played to its end.
  void AddExitTransition(int from, int to);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  int CurrentState() const { return m_Current; }
  const std::string& CurrentStateName() const;
  float NormalizedTime() const;
  // Applies transitions and the pose for `dt` seconds (Update does it with the frame time).
  void Advance(float dt);

 protected:
  void Update() override;

 private:
  enum class Kind { Trigger, Bool, Exit };
  struct State {
    std::string name;
    float duration;
    bool loop;
    Pose pose;
  };
  struct Transition {
    int from, to;
    Kind kind;
    int parameter;  // index into m_Params (Trigger, Bool)
    bool value;
  };
  struct Param {
    std::string name;
    int value = 0;
  };
  int ParamIndex(std::string_view name);
  int FindParam(std::string_view name) const;
  void Enter(int state);
  bool TryTransition();

  std::vector<State> m_States;
  std::vector<Transition> m_Transitions;
  std::vector<Param> m_Params;
  int m_Current = -1;
  float m_Time = 0;
};

}  // namespace engine
