#include "TandryPackages/Tech/Buttons/ButtonRV.h"

#include "engine/sdk/Sdk.h"

namespace TandryPackages::Tech::Buttons {

void ButtonRV::Start() {
  AnalyticsFacade::AttachObservable(this);
  m_Attached = true;
  Track(engine::Sdk::RewardedVideoLoaded().Subscribe([this](bool loaded) { OnRVLoaded.Fire(this, loaded); }));
}

void ButtonRV::OnDestroy() {
  if (m_Attached) AnalyticsFacade::DettachObservable(this);
  m_Attached = false;
}

void ButtonRV::OnPointerClick() {
  // The video asked for by the first press answers for it; a press meanwhile is not another.
  if (m_Waiting || !AcceptClick()) return;
  // Waiting from here on, so a listener of the press already sees the video coming.
  m_Waiting = true;
  OnClicked.Fire();
  // The completion never reaches a destroyed button (the life token).
  engine::Sdk::ShowRewardedVideo(LifeToken(), [this](bool watched) {
    m_Waiting = false;
    OnRVCompleted.Fire(this, watched);
  });
}

}  // namespace TandryPackages::Tech::Buttons
