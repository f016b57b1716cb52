/*
 * Keeps one design's lock and its chosen look; the unlock goes to Settings under the object's
 * name, while being chosen is held only in the button's interactable flag.
 */
#include "Finishing/StencilPanelButton.h"

#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"

const std::string& StencilPanelButton::Key() const { return gameObject().name(); }

// Debug skips only the saved value: an unlock made meanwhile still counts, since SetIsUnlocked
// raises the flag too.
bool StencilPanelButton::IsUnlocked() const { return unlocked || (!debug && engine::Settings::GetInt(Key(), 0) == 1); }

void StencilPanelButton::SetIsUnlocked(bool v) {
  unlocked = v;
  engine::Settings::SetInt(Key(), v ? 1 : 0);
}

bool StencilPanelButton::IsActive() const { return button && !button->interactable; }

void StencilPanelButton::SetIsActive(bool v) {
  if (button) button->interactable = !v;
  if (activeFrame) activeFrame->SetActive(v);
}

void StencilPanelButton::Unlock() {
  if (lockIcon) lockIcon->SetActive(false);
  SetIsUnlocked(true);
}

void StencilPanelButton::Start() {
  if (lockIcon) lockIcon->SetActive(!IsUnlocked());
}
