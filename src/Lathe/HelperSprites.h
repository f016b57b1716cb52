#pragma once
#include "Game/Singleton.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshComponents.h"
#include "engine/scene/Sprite.h"

// Shows the level's target silhouette: an outline over the piece while carving, a small
// picture in the counter-testing version, and the finished shape at the end.
class HelperSprites : public Singleton<HelperSprites> {
 public:
  engine::GameObject* minimap = nullptr;
  engine::GameObject* minimapShape = nullptr;
  engine::MeshRenderer* minimapRenderer = nullptr;
  engine::MeshRenderer* shape = nullptr;
  engine::MeshRenderer* finalShape = nullptr;
  bool dashedOutline = false;  // the dashed-outline look (its cohort)
  float outlineSize = 1;       // world size of the area the silhouette picture covers
  int shapesChangeIndex = 0;

  void SetAllShapes();
  void DisableAllShapes();
  // Debug key: cycles through the level list.
  void ChangeShapes();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void Update() override;

 private:
  void Show(const engine::SpriteRef& sprite);
};
