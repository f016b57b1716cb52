#pragma once
// The idle character of the client-timer variant: while the workshop has no client the
// lumberjack walks in from the side and waits; when the workshop opens he walks back out.
// Outside that variant he switches himself off.
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"

class LumberJack : public engine::Component {
 public:
  static constexpr float kShownX = -0.9f;  // world x where he waits
  static constexpr float kWalkTime = 0.5f;
  static constexpr float kShowDelay = 0.2f;

  void Show();
  void Hide();
  float BaseXPos() const { return m_BaseXPos; }
  bool Walking() const { return m_Move && m_Move->IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WalkTo(float x, bool thenHide);
  float m_BaseXPos = 0;
  bool m_Hidden = true;
  engine::TweenPtr m_Move;
};
