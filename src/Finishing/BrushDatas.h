#pragma once
// The brushes the player paints with, in display order, and the stamp shapes they lay.
#include <memory>
#include <string>
#include <vector>

#include "Finishing/BrushMovementDatas.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

struct BrushModel {
  int _ID = 0;
  std::string name;
  // The stamp shape: only its alpha is read. A brush without one paints nothing.
  std::shared_ptr<const engine::Image> _Sprite;
  // Stamp size: y is its height as a share of the piece's length; x is unused (the
  // width follows the piece's girth under the finger so a stamp stays round on it).
  engine::Vector3 _Scale{0.12f, 0.12f, 1};
  bool _WithRV = false;
  bool _UniqueUse = false;
  bool _UseCursor = true;
  // The tool model (a `Brush` on its root), made under the painter's tool holder; a brush
  // without one paints with no model shown.
  engine::Prefab _BrushPrefab;
  // The tool holder's local pose while this brush is selected (rotation in degrees).
  engine::Vector3 _BrushPositionOffset{0, 0, 0};
  engine::Vector3 _BrushRotationOffset{0, 0, 0};
  // How the tool follows the finger; shared with the data, which outlives a scene.
  std::shared_ptr<BrushMovementDatas> _BrushMovementDatas;

  std::string GetSaveId() const;
};

struct BrushDatas {
  static constexpr const char* c_SaveUnlockBrush = "PAINTING_BRUSH_UNLOCKED_";
  std::vector<BrushModel> m_BrushModels;

  // The game's brushes: a spray can, a round brush and a video-locked wide brush (the
  // tool models are the scene's to give).
  static BrushDatas Default();
};

// Stamp shapes, white with the shape in alpha.
std::shared_ptr<engine::Image> MakeSpraySprite(int size);  // soft-edged round mist
std::shared_ptr<engine::Image> MakeBrushSprite(int size);  // firm round dab with bristle marks
