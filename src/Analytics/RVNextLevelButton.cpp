/*
 * Runs two rewarded-video offers, one to skip a lost level and one to multiply the reward of a won
 * one. Both start hidden, appear on the level's result if a video is available, and hide again
 * once pressed. The result of the video comes back through OnVideoEnd, which reports it and, if it
 * was watched, fires a static event for whoever grants the benefit. Each offer reports a start and
 * then either watched or cancelled.
 */
#include "Analytics/RVNextLevelButton.h"

#include "Analytics/AnalyticsManager.h"
#include "Game/GameEvents.h"
#include "Game/LevelManager.h"
#include "TandryPackages/Tech/Buttons/ButtonRV.h"
#include "UI/Localisation.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/UIText.h"

namespace {
// The type must be added before sending, since SendEvent takes the gathered parameters and clears
// them.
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
  // Only one of the two buttons is subscribed. With both listening, a single press could report
  // two starts and ask for two videos.
  if (m_ButtonRV) {
    Track(m_ButtonRV->OnClicked.Subscribe([this] {
      Rv("RVNextLevel", "RVStart");
      SetShown(false);
    }));
    Track(m_ButtonRV->OnRVCompleted.Subscribe([this](IMetaRVAnalytics*, bool watched) { OnVideoEnd(watched); }));
  } else if (m_RVButton) {
    Track(m_RVButton->onClick.Subscribe([this] { OnPress(); }));
  }
}

void RVNextLevelButton::OnPress() {
  if (m_ButtonRV) {
    // The start is not reported here, because the OnClicked handler set up in Start is the one
    // that does so for this button.
    m_ButtonRV->OnPointerClick();
    return;
  }
  Rv("RVNextLevel", "RVStart");
  SetShown(false);
  // The completion never reaches a destroyed button (the life token).
  engine::Sdk::ShowRewardedVideo(LifeToken(), [this](bool watched) { OnVideoEnd(watched); });
}

void RVNextLevelButton::OnVideoEnd(bool watched) {
  if (watched) {
    Rv("RVNextLevel", "RVWatched");
    OnNextLevelComplete.Fire();
    return;
  }
  // After a cancelled video the offer returns, provided another video is ready; after a watched
  // one it stays hidden.
  SetShown(engine::Sdk::IsRewardedVideoAvailable());
  Rv("RVNextLevel", "RVCancelled");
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
  // With the default factor of 3 the label ends in " X3".
  if (m_Text) m_Text->text = Localisation::Get("UI_CLAIM_ID") + " X" + std::to_string(m_Factor);
  SetShown(false);
  if (m_ButtonRV) {
    Track(m_ButtonRV->OnClicked.Subscribe([this] {
      SetShown(false);
      Rv("RVClaim", "RVStart");
    }));
    Track(m_ButtonRV->OnRVCompleted.Subscribe(
        [factor = m_Factor](IMetaRVAnalytics*, bool watched) { OnVideoEnd(factor, watched); }));
  } else if (m_RVButton) {
    Track(m_RVButton->onClick.Subscribe([this] { OnPress(); }));
  }
  // Offered on a won level's final screen only.
  Track(LevelEvents::EventOnLevelCompleted.Subscribe([this](bool completed) { SetShown(completed && CanOffer()); }));
  // Takes back an offer that was not used when the player moves on.
  Track(GameEvents::EventOnNextLevel.Subscribe([this] { SetShown(false); }));
}

void RVClaimButton::OnPress() {
  if (m_ButtonRV) {
    m_ButtonRV->OnPointerClick();
    return;
  }
  SetShown(false);
  Rv("RVClaim", "RVStart");
  // Copied for the same reason as in Start: the completion needs no member of this button.
  const int factor = m_Factor;
  engine::Sdk::ShowRewardedVideo(LifeToken(), [factor](bool watched) { OnVideoEnd(factor, watched); });
}

void RVClaimButton::OnVideoEnd(int factor, bool watched) {
  if (watched) {
    Rv("RVClaim", "RVWatched");
    EventOnClaimWatched.Fire(factor);
  } else {
    Rv("RVClaim", "RVCancelled");
  }
}
