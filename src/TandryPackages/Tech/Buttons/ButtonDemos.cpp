/*
 * Logs button presses through the package's events. The first component listens to one button and
 * drops its subscription in OnDisable; the second has each controller make its group in Start,
 * then listens for that controller's default press.
 */
#include "TandryPackages/Tech/Buttons/ButtonDemos.h"

#include "TandryPackages/Tech/Buttons/ButtonGroup.h"
#include "TandryPackages/Tech/Buttons/ButtonHandler.h"
#include "engine/core/Log.h"

namespace TandryPackages::Tech::Buttons {

void ButtonStandardDemo::OnEnable() {
  if (buttonStandard)
    m_Pressed = buttonStandard->OnClicked.Subscribe([] { engine::Log::Info("Button Standard has been pressed"); });
}

void ButtonStandardDemo::OnDisable() { m_Pressed.Reset(); }

void ButtonGroupControllerDemo::Start() {
  for (ButtonGroupController* c : buttonGroupControllers) {
    if (!c) continue;
    c->InstantiateButtonGroup();
    Track(c->DefaultButtonClicked.Subscribe([] { engine::Log::Info("Default Button has been pressed"); }));
  }
}

}  // namespace TandryPackages::Tech::Buttons
