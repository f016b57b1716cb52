#pragma once
// The camera rig of each screen: every menu change makes exactly one rig live and the main
// camera's brain eases over to it.
#include <functional>

#include "Game/Singleton.h"
#include "UI/MenuState.h"
#include "engine/animation/Tween.h"

namespace engine {
class CameraBrain;
}

class VirtualCamerasManager : public Singleton<VirtualCamerasManager> {
 public:
  // Editor values: the seven rigs (scene objects; a rig is live while its object is active).
  engine::GameObject* StartMenuCamera = nullptr;
  engine::GameObject* ClientOrderCamera = nullptr;
  engine::GameObject* NoClientOrderCamera = nullptr;
  engine::GameObject* InGameCamera = nullptr;
  engine::GameObject* EndGameCamera = nullptr;
  engine::GameObject* LeftMetaCamera = nullptr;
  engine::GameObject* RightMetaCamera = nullptr;
  // Whether the workshop upgrades are unlocked (the start menu then frames the workshop).
  std::function<bool()> IncrementalIsUnlocked = [] { return true; };

  float BlendTime() const;
  engine::GameObject* Camera() const { return StartMenuCamera; }
  void SetRightMetaCameraPos(float distFromOrigin);
  void OnMenuChanged(MenuState oldState, MenuState newState);
  // The client queue has nobody waiting (the client timer's cohort).
  void OnNoClient();

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void DeactivateAll();
  static void Live(engine::GameObject* rig);

  engine::CameraBrain* _brainCamera = nullptr;
  float _transitionDuration = 0;
  float _defaultRightCameraPosX = 0;
  engine::TweenPtr _moveTween;
  bool m_ClientTimer = false;
};

// Lens and drag sensitivity at scene start: a narrow field of view would make the chisel
// over-sensitive, so drags are scaled by 60 / FOV outside painting.
class OrthoCameraManager : public engine::Component {
 public:
  float FOV = 14;
  engine::GameObject* cinemaCam = nullptr;  // a rig; none: the main camera
  engine::Vector3 shapeScale{0.97f, 0, 0};

  float InputCoef() const { return 60.0f / FOV; }

 protected:
  void Awake() override;
};

// A random background colour per level.
class BackgroundManager : public engine::Component {
 public:
  std::vector<engine::Color> colors;

 protected:
  void Awake() override;
};

// A rig with an idle sway: the sway stops and the rig squares up when the level starts.
class VirtualCameraMover : public engine::Component {
 public:
  // The sway (an animation component on this object), disabled at the start of carving.
  engine::Component* animation = nullptr;

 protected:
  void Awake() override;
};
