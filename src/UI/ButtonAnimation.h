#pragma once
// The press animation of a level-screen button: the button's animator plays "Pressed"
// while the finger is down and "Released" when it lifts, and its idle "Loop" (a gentle
// pulse that draws the eye) is held off while pressed. A shine sweeping across the button
// pauses under the finger and starts again from its edge on release.
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
namespace TandryPackages::Tech::Buttons {
class ButtonHandler;
}
class Shine;

class ButtonAnimation : public engine::Component {
 public:
  TandryPackages::Tech::Buttons::ButtonHandler* buttonHandler = nullptr;
  engine::Animator* animator = nullptr;
  Shine* shine = nullptr;  // may be absent
  bool loop = false;

  void Pressed();
  void Released();

  // Authors the press animation on a button: its animator (idle, loop, pressed, released
  // states over the button's scale), a press handler when it has none, and this component,
  // with the button's shine when it has one.
  static ButtonAnimation* AddTo(engine::GameObject& button, bool loop);

 protected:
  void Start() override;
};
