/*
 * Drives a rewarded-video icon's look: ButtonRVVisual takes readiness from the button's events or
 * asks the ads service, and both routes end in IconRV::UpdateDisplay.
 */
#include "TandryPackages/Tech/Buttons/IconRV.h"

#include "TandryPackages/Tech/Buttons/ButtonRV.h"
#include "TandryPackages/Tech/EasedAnimation.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIImage.h"

namespace TandryPackages::Tech::Buttons {

void IconRV::UpdateDisplay(bool rvReady) {
  m_Ready = rvReady;
  if (image) {
    // An unset sprite leaves the image's current one in place; the tint still changes.
    if (const engine::SpriteRef& s = rvReady ? rvSprite : loadingSprite) image->SetSprite(s);
    image->color = rvReady ? rvColor : loadingColor;
  }
  if (loadingSpinner) loadingSpinner->SetActive(!rvReady);
  if (rvReady) {
    if (genericAnimation) genericAnimation->StopAnimation();
    // Upright again, whatever angle the loading motion stopped at.
    transform().setLocalEulerAngles({0, 0, 0});
  } else if (genericAnimation) {
    genericAnimation->StartAnimation();
  }
}

void ButtonRVVisual::Start() {
  m_Started = true;
  if (rvButton) {
    Track(rvButton->OnRVLoaded.Subscribe([this](IMetaRVAnalytics*, bool loaded) { SetInteractivity(loaded); }));
    // The watched flag says nothing about the next video, so readiness is asked afresh.
    Track(rvButton->OnRVCompleted.Subscribe(
        [this](IMetaRVAnalytics*, bool) { SetInteractivity(engine::Sdk::IsRewardedVideoAvailable()); }));
  }
  SetInteractivity(engine::Sdk::IsRewardedVideoAvailable());
}

void ButtonRVVisual::OnEnable() {
  // Skipped before Start, which makes the first query itself.
  if (m_Started) SetInteractivity(engine::Sdk::IsRewardedVideoAvailable());
}

void ButtonRVVisual::SetInteractivity(bool rvReady) {
  if (rvIcon) rvIcon->UpdateDisplay(rvReady);
}

}  // namespace TandryPackages::Tech::Buttons
