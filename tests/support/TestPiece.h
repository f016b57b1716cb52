#pragma once
// A small piece on the lathe for tests: 16 rings, placed and turned as the level scene
// places it (along world x, its local up to world -x), registered as the current piece.
#include "Lathe/CylinderMesh.h"
#include "Lathe/Wood.h"
#include "Scenes/SceneLayout.h"

inline Wood* MakeTestPiece(engine::Scene& s, int rings = 16) {
  auto* woodObj = s.CreateObject("Wood");
  woodObj->transform().setPosition(Scenes::Layout::kPiecePosition);
  woodObj->transform().setRotation(Scenes::Layout::PieceRotation());
  woodObj->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({rings, 12});
  auto* def = woodObj->AddComponent<MeshDeform>();
  def->loopsCount = rings;
  def->maxDifference = 0.25f / static_cast<float>(rings);
  Wood* wood = woodObj->AddComponent<Wood>();
  s.CreateObject("WoodManager")->AddComponent<WoodManager>()->InitialWood = wood;
  return wood;
}
