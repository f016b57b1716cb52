#pragma once
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MeshComponents.h"

class Rotator;

// The piece's shader switches around painting: paint shows from the painting stage on, and
// stays on the finished piece when the player painted it.
class WoodVisual : public engine::Component {
 public:
  engine::MeshRenderer* m_Renderer = nullptr;
  Rotator* m_Rotator = nullptr;
  // Seconds the paint takes to sweep away or back round the piece between zones.
  float paintFadeDuration = 0.5f;
  // Shared by every piece's visual; a visual that goes takes only its own subscriptions
  // with it, so the other pieces' listeners stay.
  static inline engine::Event<bool> OnTresholdStepReached;

  void Awake() override;
  void Start() override;

 private:
  void SetUsePaint(bool on);
  void FadePaint(bool shown);
  engine::TweenPtr m_Fade;
  engine::Material* Material() const;
  Rotator* RotatorOfPiece() const;
};

// Spins its object at a steady rate.
class Rotate : public engine::Component {
 public:
  engine::Vector3 eulerAngles{0, 1, 0};
  float speed = 90;
  void Update() override;
};
