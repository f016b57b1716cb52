#pragma once
// The "closed" sign of the client-timer variant: it slides down into view when the
// workshop has no client and back up out of view when the workshop opens. Outside that
// variant it switches itself off.
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"

class ClientPanel : public engine::Component {
 public:
  static constexpr float kHiddenHeight = 3.0f;
  static constexpr float kShownHeight = -0.4f;
  static constexpr float kSlideTime = 0.8f;

  // Its local height now: kHiddenHeight out of view, kShownHeight in view.
  float Height() const { return transform().localPosition().y; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SlideTo(float height);
  engine::TweenPtr m_Slide;
};
