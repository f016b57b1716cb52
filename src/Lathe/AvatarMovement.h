#pragma once
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"

class Chisel;
class MeshDeform;

// Moves a tool by a drag delta, slows it in the wood (more below the target profile),
// cuts the piece and tells feedback about cuts and contact.
class AvatarMovement : public engine::Component {
 public:
  float resistence = 0.5f;
  float overCutResistence = 0.1f;
  engine::Transform* head = nullptr;
  std::vector<int> interLoops;
  std::vector<int> startInterLoops;
  Chisel* cutter = nullptr;
  float m_NoIntersectionMargin = 0.075f;
  bool m_CanMove = false;
  static constexpr float offsetClampPosition = 0.125f;

  engine::Event<const std::vector<int>&, engine::Vector3> EventOnCut;
  engine::Event<float, bool> EventOnOverlap;
  static inline engine::Event<engine::Vector3, bool> EventOnIntersection;
  static inline engine::Event<> EventOnNoIntersection;

  void Move(engine::Vector2 dt);
  engine::Vector3 HeadPosition() const;

  virtual const engine::AnimationCurve& Curve() const;
  virtual bool CheckWoodForCut() const { return true; }
  void Awake() override;

 protected:
  // Performs the real cut; may move p.
  virtual void OnIntersection(engine::Vector3& p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 s,
                              MeshDeform& meshDef);
};
