#pragma once
// What the rest of the game may read of the level in play, without depending on the state
// machine that runs it: the lathe and the shape scoring read the level through this view
// and never change it. GameManager publishes itself here while it is loaded.
#include <vector>

#include "Game/GameState.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Camera;
}

class LevelView {
 public:
  // The level in play; null when no level is loaded (tools, some tests).
  static const LevelView* Current() { return s_Current; }

  virtual GameState State() const = 0;
  // The index of the level being played (or replayed).
  virtual int Level() const = 0;
  virtual engine::SpriteRef CurrentSprite() const = 0;
  virtual const std::vector<engine::SpriteRef>& Shapes() const = 0;
  virtual bool IsPause() const = 0;
  virtual bool WasFinalForced() const = 0;
  // The camera that draws the piece's silhouette for scoring; it also bounds the tool.
  virtual engine::Camera* SilhouetteCamera() const = 0;
  // The accuracy at or below which the level fails.
  virtual float MinAccuracy() const = 0;

 protected:
  LevelView() = default;
  ~LevelView() = default;
  void Publish() { s_Current = this; }
  void Withdraw() {
    if (s_Current == this) s_Current = nullptr;
  }

 private:
  static inline const LevelView* s_Current = nullptr;
};
