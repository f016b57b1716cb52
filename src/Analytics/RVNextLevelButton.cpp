#include "Analytics/RVNextLevelButton.h"

#include "Analytics/AnalyticsManager.h"
#include "Game/GameEvents.h"
#include "Game/LevelManager.h"
#include "UI/Localisation.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIText.h"

namespace {
void Rv(const char* type, const char* event) {
  AnalyticsManager& a = AnalyticsManager::Get();
  a.AddNewEvent("RVType", type);
  a.SendEvent(event);
}
}  // namespace

void RVNextLevelButton::SetShown(bool shown) {
  if (m_RVButton) m_RVButton->gameObject().SetActive(shown);
}

void RVNextLevelButton::Start() {
  SetShown(false);
  Track(LevelManager::EventOnLevelCompleted.Subscribe([this](bool completed) {
    if (!completed && engine::Sdk::IsRewardedVideoAvailable()) SetShown(true);
  }));
  if (m_RVButton) Track(m_RVButton->onClick.Subscribe([this] { OnPress(); }));
}

void RVNextLevelButton::OnPress() {
  Rv("RVNextLevel", "RVStart");
  SetShown(false);
  auto self = HandleOf(this);
  engine::Sdk::ShowRewardedVideo(LifeToken(), [self](bool watched) {
    if (watched) {
      Rv("RVNextLevel", "RVWatched");
      OnNextLevelComplete.Fire();
      return;
    }
    if (RVNextLevelButton* b = self.Get()) b->SetShown(engine::Sdk::IsRewardedVideoAvailable());
    Rv("RVNextLevel", "RVCancelled");
  });
}

void RVClaimButton::SetShown(bool shown) {
  if (m_RVButton) m_RVButton->gameObject().SetActive(shown);
}

bool RVClaimButton::CanOffer() {
  // Without a video to show, or with nothing in the scene to pay the claim, the offer
  // would cost the player a video for nothing.
  return engine::Sdk::IsRewardedVideoAvailable() && EventOnClaimWatched.HasSubscribers();
}

void RVClaimButton::Start() {
  if (m_Text) m_Text->text = Localisation::Get("UI_CLAIM_ID") + " X" + std::to_string(m_Factor);
  SetShown(false);
  if (m_RVButton) Track(m_RVButton->onClick.Subscribe([this] { OnPress(); }));
  // Offered on a won level's final screen only.
  Track(LevelEvents::EventOnLevelCompleted.Subscribe([this](bool completed) { SetShown(completed && CanOffer()); }));
  Track(GameEvents::EventOnNextLevel.Subscribe([this] { SetShown(false); }));
}

void RVClaimButton::OnPress() {
  SetShown(false);
  Rv("RVClaim", "RVStart");
  const int factor = m_Factor;
  engine::Sdk::ShowRewardedVideo(LifeToken(), [factor](bool watched) {
    if (watched) {
      Rv("RVClaim", "RVWatched");
      EventOnClaimWatched.Fire(factor);
    } else {
      Rv("RVClaim", "RVCancelled");
    }
  });
}
