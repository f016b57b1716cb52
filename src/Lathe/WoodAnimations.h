#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"

struct WoodPose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// Moves the current piece between the camera poses of the level's stages.
class WoodAnimations : public engine::Component {
 public:
  engine::AnimationCurve movementCurve = engine::AnimationCurve::EaseInOut();
  float speed = 1;  // moves per second
  WoodPose paintingPose, finalPose, orderPose;
  engine::Transform* mesh = nullptr;

  static inline engine::Event<> EventOnPaintingAnimationEnd;
  static inline engine::Event<> EventOnFinalAnimationEnd;

  // Moves to `pose`; `finalEvent` (may be null) fires when the move ends.
  void Play(engine::Event<>* finalEvent, const WoodPose& pose);
  bool IsMoving() const { return m_Moving; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Apply(float v);
  WoodPose startPose, activePose;
  engine::Event<>* m_FinalEvent = nullptr;
  float m_P = 0;
  bool m_Moving = false;
};
