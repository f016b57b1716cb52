#include "Scenes/SilhouetteRig.h"

#include <algorithm>
#include <memory>

#include "Lathe/CylinderMesh.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/RingSilhouette.h"
#include "Scenes/SceneLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"

namespace Scenes {
namespace L = Layout;

engine::Camera* MakeSilhouetteCamera(engine::Scene& s) {
  auto* obj = s.CreateObject("SiloueteCam");
  obj->transform().setPosition(L::kSilhouetteCameraPosition);
  obj->transform().setRotation(L::TopDown());
  auto* cam = obj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = L::kSilhouetteCameraSize;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 20;
  cam->cullingMask = 1u << L::kPieceLayer;
  cam->backgroundColor = engine::Color::Clear();
  cam->targetTexture = engine::RenderTarget::Create(L::kMinimapSize, L::kMinimapSize);
  cam->depth = -1;
  cam->replacementMaterial = std::make_shared<engine::Material>("Silhouette");
  // The piece is a closed tube: its front faces alone cover its whole outline, so the
  // faces turned away are dropped before they are set up.
  cam->replacementMaterial->state.cull = engine::CullMode::Back;
  // Only the scoring reads the minimap, and it draws the camera itself when it does.
  cam->setEnabled(false);
  return cam;
}

MeshDeform* MakeLathePiece(engine::Scene& s) {
  auto* root = s.CreateObject("Wood");
  root->transform().setPosition(L::kPiecePosition);
  root->transform().setRotation(L::PieceRotation());
  auto* meshObj = s.CreateObject("WoodMesh", &root->transform());
  meshObj->setLayer(L::kPieceLayer);
  auto* filter = meshObj->AddComponent<engine::MeshFilter>();
  filter->mesh = BuildCylinderMesh({L::kPieceRings, L::kPieceSegments});
  meshObj->AddComponent<engine::MeshRenderer>();
  auto* def = root->AddComponent<MeshDeform>();
  def->meshFilter = filter;
  def->loopsCount = L::kPieceRings;
  def->maxDifference = 0.25f / L::kPieceRings;
  def->minLoopWidth = 0.001f;
  def->recalculateNormals = true;
  return def;
}

MeshDeform* MakePieceForSilhouette(engine::Scene& s) {
  MeshDeform* def = MakeLathePiece(s);
  // Only the outline is ever looked at.
  def->recalculateNormals = false;
  if (!def->Initialize()) engine::Log::Error("The silhouette piece could not take its rings");
  return def;
}

void SetRingHalfWidths(MeshDeform& piece, std::span<const float> halfWidths) {
  const size_t n = std::min(halfWidths.size(), piece.Loops.size());
  for (size_t i = 0; i < n; ++i) piece.Loops[i].SetHalfWidth(halfWidths[i]);
  piece.UpdateMesh();
}

bool RenderSilhouette(const engine::Camera& camera, engine::Image& out) { return RasteriseSilhouette(camera, out); }

}  // namespace Scenes
