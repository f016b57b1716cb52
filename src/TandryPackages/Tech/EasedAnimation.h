#pragma once
// Animates its own object's local position, rotation, scale, alpha and spin from an
// AnimationData asset: an optional pause, the animation, another pause, and around again
// when looping. Offsets are applied to the pose the object had when first started.
#include <functional>
#include <memory>

#include "TandryPackages/Tech/AnimationData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace TandryPackages::Tech {

class EasedAnimation : public engine::Component {
 public:
  bool animated = true;
  bool launchAtStart = false;
  std::shared_ptr<AnimationData> animationData;
  // Where the alpha goes: the group's opacity when set, else the image's colour alpha.
  std::function<void(float)> canvasGroup;
  std::function<void(float)> image;

  // Restarts from the beginning if it is already running.
  void StartAnimation();
  // Leaves the object in its current pose.
  void StopAnimation();
  void Loop(bool loop);
  void ResetTransformMemory();
  bool Initialized() const { return isInitialized; }

  // Progress of the current phase, in [0, 1].
  float percentage() const { return m_Percentage; }
  engine::Vector3 positionOrigin() const { return m_PositionOrigin; }
  engine::Vector3 rotationOrigin() const { return m_RotationOrigin; }
  engine::Vector3 scaleOrigin() const { return m_ScaleOrigin; }

  void Start() override;

 private:
  engine::Routine Animate(std::shared_ptr<const AnimationData> data);
  void Apply(const AnimationData& data, float deltaTime);

  engine::Vector3 m_PositionOrigin;
  engine::Vector3 m_RotationOrigin;
  engine::Vector3 m_ScaleOrigin{1, 1, 1};
  float m_Percentage = 0;
  bool isInitialized = false;
};

}  // namespace TandryPackages::Tech
