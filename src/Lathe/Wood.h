#pragma once
#include "Game/Singleton.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/WoodMaterial.h"
#include "Lathe/WoodSoundDatas.h"

class Rotator;
class WoodPart;

// One piece on the lathe: its ring profile, its renderer and its spin.
class Wood : public engine::Component {
 public:
  MeshDeform* meshDef = nullptr;
  engine::Transform* m_MeshTr = nullptr;
  engine::MeshRenderer* mRenderer = nullptr;
  Rotator* m_Rotator = nullptr;
  WoodSoundDatas m_WoodSoundDatas;
  // Looks found by material name, and the looks the levels rotate through.
  std::vector<WoodMaterial> materials;
  std::vector<WoodMaterial> newWoodMaterials;
  engine::Component* m_Collider = nullptr;

  // Shared by every piece: a piece removes only its own subscriptions when it goes, so
  // the other pieces' cutting sounds keep playing.
  static inline engine::Event<const WoodSoundData*> EventOnIntersectionSound;

  // The piece in play.
  static Wood* Instance();
  float RotatorSpeed() const;
  const WoodMaterial* GetWoodMaterial() const { return m_WoodMaterial; }
  void SetWoodMaterial(const WoodMaterial* look);
  // The look of a level in a rotation of `looks`: two consecutive levels share one.
  static size_t LookIndex(int level, size_t looks);
  std::shared_ptr<engine::Material> Material() const { return mRenderer ? mRenderer->material() : nullptr; }
  // The named look's material, or a random one's when no look has that name.
  std::shared_ptr<engine::Material> GetMaterial(const std::string& name) const;

  // Keeps what was painted as a picture of its own and hands back the cleared paint canvas
  // (boss levels give it to the next piece).
  std::shared_ptr<engine::Texture> RenderTextureTo2D();
  void ReplaceTexture(std::shared_ptr<engine::Texture> t);

  void Awake() override;

 private:
  void OnCutSound();
  const WoodMaterial* m_WoodMaterial = nullptr;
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
