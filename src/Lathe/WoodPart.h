#pragma once
#include <memory>

#include "Lathe/MeshDeform.h"
#include "engine/physics/Rigidbody.h"

// The part that falls away when the chisel cuts through: one reusable object, shown
// for `lifetime` seconds per drop.
class WoodPart : public engine::Component {
 public:
  float lifetime = 5;
  float cutTreshold = 0.005f;
  engine::Vector2 throwForce{3, 5};
  engine::Vector2 xRot{45, 90};
  engine::Vector2 zRot{-45, 45};
  engine::Vector3 torqueMin{100, 100, 100};
  engine::Vector3 torqueMax{500, 500, 500};
  engine::Transform* meshTrans = nullptr;
  engine::Rigidbody* body = nullptr;

  static inline engine::Event<> OnDrop;

  // Drops the rings above (left) or below the cut ring; false when nothing was left to drop.
  bool Drop(MeshDeform& copy, int startLoop, bool left, std::shared_ptr<engine::Material> mat);
  void Awake() override;
  void Update() override;
  void OnDestroy() override { OnDrop.Clear(); }

 private:
  std::shared_ptr<engine::Mesh> m_Mesh;
  std::vector<engine::Vector3> vertices;
  double timer = 0;
};
