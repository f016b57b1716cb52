#pragma once
// The press handler of an interface button: OnDown and OnUp follow the finger (for press
// animations; OnDown also sends a haptic pulse), OnClicked follows the button's own click.
// One press acts once: a second click in the same frame, or any click while a screen
// fades, is refused, so a double tap never advances two stages or pays twice.
#include "TandryPackages/Tool/Vibrations.h"
#include "UI/PressGuard.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
}

namespace TandryPackages::Tech::Buttons {

using ButtonEvent = engine::Event<>;

class ButtonHandler : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;  // none: the button on this object
  HapticTypes onPressedHaptic = HapticTypes::MediumImpact;

  ButtonEvent OnClicked;
  ButtonEvent OnDown;
  ButtonEvent OnUp;

  virtual void OnPointerClick();
  virtual void OnPointerDown();
  virtual void OnPointerUp();

  // The interface button's interactable flag (false without a button).
  bool IsInteractable() const;
  void SetInteractable(bool on);

 protected:
  void Awake() override;
  // Whether this click may act now (and remembers it when it may).
  bool AcceptClick() { return m_Guard.Accept(); }

 private:
  PressGuard m_Guard;
};

// A plain button.
class ButtonStandard : public ButtonHandler {};

}  // namespace TandryPackages::Tech::Buttons
