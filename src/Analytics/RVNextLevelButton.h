#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

// Offers to skip a lost level for a rewarded video.
class RVNextLevelButton : public engine::Component {
 public:
  engine::ui::Button* m_RVButton = nullptr;
  // The skip-level rewarded video was watched.
  static inline engine::Event<> OnNextLevelComplete;

  void Start() override;
  void OnDestroy() override { OnNextLevelComplete.Clear(); }
  void OnPress();

 private:
  void SetShown(bool shown);
};

// Multiplies the level's reward for a rewarded video.
class RVClaimButton : public engine::Component {
 public:
  engine::ui::Button* m_RVButton = nullptr;
  engine::ui::UIText* m_Text = nullptr;
  int m_Factor = 3;
  static inline engine::Event<int> EventOnClaimWatched;

  void Start() override;
  void OnDestroy() override { EventOnClaimWatched.Clear(); }
  void OnPress();
  // A rewarded video is available and something grants the claim.
  static bool CanOffer();

 private:
  void SetShown(bool shown);
};
