#pragma once
#include "Game/Singleton.h"
#include "Lathe/MeshDeform.h"

class Rotator;
class WoodPart;

// One piece on the lathe: its ring profile, its renderer and its spin.
class Wood : public engine::Component {
 public:
  MeshDeform* meshDef = nullptr;
  engine::Transform* m_MeshTr = nullptr;
  engine::MeshRenderer* mRenderer = nullptr;
  Rotator* m_Rotator = nullptr;

  // The piece in play.
  static Wood* Instance();
  float RotatorSpeed() const;

  void Awake() override;
};

// Says which piece is current; boss levels move it along their pieces.
class WoodManager : public Singleton<WoodManager> {
 public:
  Wood* InitialWood = nullptr;
  WoodPart* woodPart = nullptr;
  Rotator* rotator = nullptr;

  Wood* CurrentWood() {
    if (!_currentWood) _currentWood = InitialWood;
    return _currentWood;
  }
  void SetWood(Wood* wood) {
    _currentWood = wood;
    OnWoodChanged.Fire(wood);
  }
  static inline engine::Event<Wood*> OnWoodChanged;

 protected:
  void OnDestroy() override {
    if (!IsDuplicate()) OnWoodChanged.Clear();
  }

 private:
  Wood* _currentWood = nullptr;
};
