#pragma once
#include <vector>

#include "engine/scene/Sprite.h"

// The target silhouettes shipped in assets/Sprites/Shapes, in level order.
class ShapeLibrary {
 public:
  static std::vector<engine::SpriteRef> LoadLevelShapes();
  static engine::SpriteRef Load(const std::string& path);
};
