#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace TandryPackages::Tech::Buttons {
class ButtonRV;
}

// Offers to skip a lost level for a rewarded video.
// With a rewarded-video button of the button package, the video goes through it (one
// video per press); without one, the plain button's press shows the video here.
class RVNextLevelButton : public engine::Component {
 public:
  engine::ui::Button* m_RVButton = nullptr;
  TandryPackages::Tech::Buttons::ButtonRV* m_ButtonRV = nullptr;
  // The skip-level rewarded video was watched.
  static inline engine::Event<> OnNextLevelComplete;

  void Start() override;
  void OnDestroy() override { OnNextLevelComplete.Clear(); }
  void OnPress();

 private:
  void SetShown(bool shown);
  void OnVideoEnd(bool watched);
};

// Multiplies the level's reward for a rewarded video.
class RVClaimButton : public engine::Component {
 public:
  engine::ui::Button* m_RVButton = nullptr;
  TandryPackages::Tech::Buttons::ButtonRV* m_ButtonRV = nullptr;  // as for the skip above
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
  static void OnVideoEnd(int factor, bool watched);
};
