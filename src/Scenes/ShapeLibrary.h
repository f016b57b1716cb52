#pragma once
#include <vector>

#include "engine/scene/Sprite.h"

// The target silhouettes in Sprites/Shapes (rendered by the build into its generated assets), in level order.
class ShapeLibrary {
 public:
  static std::vector<engine::SpriteRef> LoadLevelShapes();
  static engine::SpriteRef Load(const std::string& path);
};
