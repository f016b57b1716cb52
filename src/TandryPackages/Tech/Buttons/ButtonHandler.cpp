/*
 * Turns the interface button's events into the handler's own. Awake falls back to the button on
 * the same object and subscribes to it; its lambdas call virtual methods, so a subclass such as
 * ButtonRV can replace the click handling. OnClicked fires only after AcceptClick agrees.
 */
#include "TandryPackages/Tech/Buttons/ButtonHandler.h"

#include "engine/ui/Button.h"

namespace TandryPackages::Tech::Buttons {

void ButtonHandler::Awake() {
  if (!button) button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) return;
  Track(button->onClick.Subscribe([this] { OnPointerClick(); }));
  Track(button->onPointerDown.Subscribe([this] { OnPointerDown(); }));
  Track(button->onPointerUp.Subscribe([this] { OnPointerUp(); }));
}

void ButtonHandler::OnPointerClick() {
  if (!AcceptClick()) return;
  OnClicked.Fire();
}

void ButtonHandler::OnPointerDown() {
  OnDown.Fire();
  Tool::Vibrations::Haptic(onPressedHaptic, false);
}

void ButtonHandler::OnPointerUp() { OnUp.Fire(); }

bool ButtonHandler::IsInteractable() const { return button && button->interactable; }

void ButtonHandler::SetInteractable(bool on) {
  if (button) button->interactable = on;
}

}  // namespace TandryPackages::Tech::Buttons
