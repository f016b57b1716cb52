/*
 * Turns taps on the design buttons into a saved choice. A tap on an open design activates it at
 * once; a locked one goes to the buy window along with a callback that activates it later.
 * Activation moves the highlight, saves the index and then fires EventOnStencilChanged with the
 * new mapping. The choice has no field here: it is read from Settings through ActiveButtonI, which
 * checks it against the buttons and their locks at each call.
 */
#include "Finishing/StencilPanel.h"

#include "Analytics/AnalyticsManager.h"
#include "Finishing/StencilBuyView.h"
#include "Finishing/StencilPanelButton.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"

void StencilPanel::Start() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    StencilPanelButton* b = buttons[i];
    if (!b || !b->button) continue;
    const int index = static_cast<int>(i);
    Track(b->button->onClick.Subscribe([this, index] { OnButtonClicked(index); }));
    // Every button is switched off before the saved one is switched on, so whatever state the
    // scene left them in, one design at most is highlighted.
    b->SetIsActive(false);
  }
  const int active = ActiveButtonI();
  if (static_cast<size_t>(active) < buttons.size() && buttons[static_cast<size_t>(active)])
    buttons[static_cast<size_t>(active)]->SetIsActive(true);
}

// The event is static and outlives the panel, so its subscribers are dropped here.
void StencilPanel::OnDestroy() { EventOnStencilChanged.Clear(); }

int StencilPanel::ActiveButtonI() const {
  const int i = engine::Settings::GetInt(ActiveButtonStr, 0);
  // 0 is also the fallback, so it is returned without a bounds or lock check. Callers must still
  // allow for an empty panel or a null first button.
  if (i == 0) return 0;
  if (i < 0 || static_cast<size_t>(i) >= buttons.size() || !buttons[static_cast<size_t>(i)]) {
    engine::Log::Warning("Saved stencil " + std::to_string(i) + " is not on the panel: the first one is used");
    return 0;
  }
  if (!buttons[static_cast<size_t>(i)]->IsUnlocked()) {
    engine::Log::Warning("Saved stencil " + std::to_string(i) + " is locked: the first one is used");
    return 0;
  }
  return i;
}

const TextureMapping* StencilPanel::ActiveStencil() const {
  const int i = ActiveButtonI();
  if (static_cast<size_t>(i) >= buttons.size() || !buttons[static_cast<size_t>(i)]) return nullptr;
  return &buttons[static_cast<size_t>(i)]->texture;
}

void StencilPanel::OnButtonClicked(int i) {
  if (i < 0 || static_cast<size_t>(i) >= buttons.size() || !buttons[static_cast<size_t>(i)]) return;
  StencilPanelButton* b = buttons[static_cast<size_t>(i)];
  if (b->IsUnlocked()) return ActivateStencil(i);
  if (!buyVeiw) {
    engine::Log::Error("The stencil panel has no buy window: " + b->Key() + " stays locked");
    return;
  }
  buyVeiw->OpenView(b, [this, i] { ActivateStencil(i); });
}

void StencilPanel::ActivateStencil(int i) {
  if (i < 0 || static_cast<size_t>(i) >= buttons.size() || !buttons[static_cast<size_t>(i)]) {
    engine::Log::Error("No stencil " + std::to_string(i) + " on the panel: the choice stays as it was");
    return;
  }
  // Must be read before the new index is saved: afterwards ActiveButtonI would give the new button
  // and the old one would stay highlighted. Choosing the same design again just switches its
  // button off and back on.
  const int previous = ActiveButtonI();
  if (static_cast<size_t>(previous) < buttons.size() && buttons[static_cast<size_t>(previous)])
    buttons[static_cast<size_t>(previous)]->SetIsActive(false);
  engine::Settings::SetInt(ActiveButtonStr, i);
  StencilPanelButton* b = buttons[static_cast<size_t>(i)];
  b->SetIsActive(true);
  EventOnStencilChanged.Fire(b->texture);
  TrackStencilChanged(i);
}

void StencilPanel::TrackStencilChanged(int i) {
  AnalyticsManager::Get().AddNewEvent("Stencil num", i);
  AnalyticsManager::Get().SendEvent("Stencil changed");
}
