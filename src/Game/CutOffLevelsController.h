#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Sprite.h"

// Splices extra silhouettes into the level list: one every `levelStep` levels from
// `startLevel` on, while they last.
class CutOffLevelsController : public engine::Component {
 public:
  std::vector<engine::SpriteRef> cutOffShapes;
  int startLevel = 2;
  int levelStep = 3;

  static std::vector<engine::SpriteRef> Merge(const std::vector<engine::SpriteRef>& shapes,
                                              const std::vector<engine::SpriteRef>& extra, int startLevel,
                                              int levelStep);
  void ImplementCutOffLevels();
  void Awake() override { ImplementCutOffLevels(); }
};
