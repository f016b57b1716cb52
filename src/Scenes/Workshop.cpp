/*
 * Gives the piece its looks and sounds, then sets the workshop picture behind the scene. The piece
 * comes first, so it is dressed even when the camera or picture is absent.
 */
#include "Scenes/Workshop.h"

#include "Lathe/Wood.h"
#include "Scenes/WoodLooks.h"
#include "Scenes/WorkshopBackground.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"

namespace Scenes {

void DressWorkshop(engine::Scene& s, Wood& piece) {
  // The looks rotate by level; the piece picks its own when it wakes.
  piece.newWoodMaterials = MakeWoodLooks();
  // The copied entries hold the same baseMat pointers, so both lists share their materials.
  piece.materials = piece.newWoodMaterials;
  piece.m_WoodSoundDatas = WoodSoundDatas::Default();

  engine::GameObject* cameraObj = s.FindObject("Main Camera");
  engine::Camera* camera = cameraObj ? cameraObj->GetComponent<engine::Camera>() : nullptr;
  auto picture = WorkshopBackground(engine::Screen::width(), engine::Screen::height());
  // Checked before either is touched: without a picture, a depth-only clear would leave old colour
  // on screen.
  if (!camera || !picture) {
    engine::Log::Warning("DressWorkshop: no main camera or no picture; the camera's clear colour stays");
    return;
  }
  s.CreateObject("Background")->AddComponent<engine::ScreenBackground>()->picture = std::move(picture);
  camera->clearFlags = engine::CameraClear::Depth;
}

}  // namespace Scenes
