#pragma once
// Virtual cameras: a rig is a place to look from (its object's pose and a lens); the
// brain on a real camera follows the one live rig (the first whose object is active) and
// eases from where the camera is to the rig whenever the live rig changes. With no live
// rig the camera keeps its last framing.
#include <vector>

#include "engine/animation/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Camera;

// A lens a rig asks for; the brain blends it along with the pose.
struct CameraLens {
  float orthographicSize = 5;
  float fieldOfView = 60;
};

class CameraRig : public Component {
 public:
  CameraLens lens;
  // Higher wins when several rigs are live at once.
  int priority = 0;

  // Every rig alive now, in creation order.
  static const std::vector<CameraRig*>& All() { return s_All; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline std::vector<CameraRig*> s_All;
};

// The pose and lens of a camera at one moment.
struct CameraPose {
  Vector3 position;
  Quaternion rotation;
  CameraLens lens;
};

class CameraBrain : public Component {
 public:
  // The blend to a newly live rig: its length (0: cut) and its ease.
  float defaultBlendTime = 1.0f;
  EaseType defaultBlendEase = EaseType::InOutCubic;

  CameraRig* LiveRig() const { return m_Live.Get(); }
  bool IsBlending() const { return m_Blending; }
  // Jumps to the live rig now (scene start, tests).
  void Cut();

  // Pure blend: from `a` to `b` at eased progress `t` in 0..1.
  static CameraPose Blend(const CameraPose& a, const CameraPose& b, float t);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  CameraRig* FindLive() const;
  CameraPose Current() const;
  static CameraPose PoseOf(const CameraRig& rig);
  void Apply(const CameraPose& p);

  Camera* m_Camera = nullptr;
  Handle<CameraRig> m_Live;
  CameraPose m_From;
  float m_Elapsed = 0;
  bool m_Blending = false;
};

}  // namespace engine
