#pragma once
#include "Lathe/AvatarMovement.h"

class Wood;

// The sponge rides the spinning piece instead of cutting it: every contact relaxes the
// rings under it towards their neighbours' mean, and its roller spins against the lathe.
class SpongeMovement : public AvatarMovement {
 public:
  engine::Transform* rotationTrans = nullptr;
  engine::AnimationCurve curve = engine::AnimationCurve::Constant(0, 1, 0.5f);
  int smoothingI = 5;
  float rotationMul = 10;
  float angularDrag = 2;
  float angularVel = 0;
  Wood* m_Wood = nullptr;

  const engine::AnimationCurve& Curve() const override { return curve; }
  bool CheckWoodForCut() const override { return false; }
  void Awake() override;
  void Update() override;

 protected:
  void OnIntersection(engine::Vector3& p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 s,
                      MeshDeform& meshDef) override;
};

// Applies the chosen sponge width to the sponge's body and contact head.
class SpongeSizeController : public engine::Component {
 public:
  SpongeMovement* sponge = nullptr;
  engine::Transform* mesh = nullptr;
  engine::Transform* meshHead = nullptr;
  engine::Vector2 sizeRange{0.1f, 0.4f};

  float Size01() const;
  void SetSize01(float v);
  void Awake() override;
};
