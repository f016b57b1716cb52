#pragma once
// Keyboard for the screens: Enter presses the main button of the screen on show, Escape
// closes the topmost pop-up or goes back from a side screen (left alone otherwise, so the
// window can close). Space is only a debug key for the stages (see DebugKeys).
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
}

class ScreenKeys : public engine::Component {
 public:
  // The button Enter would press now: the first shown and pressable of the screens' main
  // buttons, the topmost pop-up's first.
  static engine::ui::Button* MainButton(engine::Scene& scene);
  // Whether a button is on screen and would take a press now.
  static bool Pressable(const engine::ui::Button* b);

 protected:
  void Update() override;
};
