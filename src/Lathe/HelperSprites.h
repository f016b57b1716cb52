#pragma once
#include "Game/Singleton.h"
#include "Lathe/SilhouetteOutline.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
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
  // Where the piece's profile lies in the outlines' local space, for targets whose
  // profile is known; the others are traced from their pictures.
  SilhouetteOutline::ProfilePlacement profilePlacement;
  // The camera the outlines are seen through: their edges fade over one of its pixels.
  engine::Camera* viewCamera = nullptr;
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
  // What an outline was last asked to show. Its mesh is made when it is on, or as it is
  // switched on: the camera zooms over many frames while an outline is hidden, and each
  // step would otherwise make a mesh no one sees. Made late, it is the mesh it would have
  // been, from what was asked for then.
  struct OutlineRequest {
    engine::SpriteRef sprite;
    float pixel = 0;
    SilhouetteOutline::ProfilePlacement placement;
    float thickness = 0;
    bool dashed = false;
    bool made = true;
  };
  void Show(const engine::SpriteRef& sprite);
  void Request(engine::MeshRenderer* r, OutlineRequest& slot, OutlineRequest wanted);
  void Make(engine::MeshRenderer* r, OutlineRequest& request);
  void SetOutlineActive(engine::MeshRenderer* r, OutlineRequest& request, bool on);
  float WorldPerPixel() const;

  OutlineRequest m_ShapeOutline, m_FinalOutline;

  engine::SpriteRef m_Shown;
  float m_BuiltPixel = 0;  // world size of a pixel the outlines were built for
  // The small picture does not depend on the pixel size: kept for the sprite it was made
  // from while only the outlines are rebuilt (the camera zooming).
  engine::SpriteRef m_FilledFrom;
  std::shared_ptr<engine::Texture> m_Filled;
};
