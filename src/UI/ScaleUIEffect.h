#pragma once
// A pulse: after m_Delay the object grows to m_ScaleFactor times its size over m_Duration
// (ease out-quadratic) and shrinks back over the same time; a looping pulse starts again,
// delay included. Stopping lets the current pulse finish first. Driven frame by frame, so
// it allocates nothing and ends with its object.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
}

class ScaleUIEffect : public engine::Component {
 public:
  float m_Duration = 0.5f;
  float m_ScaleFactor = 1.1f;
  float m_Delay = 0;
  bool m_IsLooping = true;
  bool m_StartLaunch = true;
  engine::ui::Button* m_Button = nullptr;  // the pulsing button, for callers

  void LaunchSequence();
  void StopSequence();
  bool IsRunning() const { return m_Running; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyScale(float factor);
  // The running sequence: seconds into the current pass (delay, out, back).
  struct Sequence {
    float time = 0;
    bool stopAtEnd = false;
  } m_ScaleSequence;
  engine::Vector3 m_BaseScale{1, 1, 1};
  bool m_HasBase = false;
  bool m_Running = false;
};
