#pragma once
// Draws the particles of the loaded scenes over the 3D picture: seen through the main
// camera, each one a sprite sized in world units, farthest first so that alpha blending
// layers them correctly. Buffers are kept between frames.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Camera;
class RenderTarget;
class Texture;

class ParticleRenderer {
 public:
  static ParticleRenderer& Get();
  // Uses the main camera; draws nothing without one.
  void DrawAll(RenderTarget& screen);
  void Draw(const Camera& camera, RenderTarget& screen);
  // Sprites drawn by the last call.
  int lastDrawCount() const { return m_LastDrawn; }

 private:
  struct Item {
    float depth;
    float x, y, pixels, rotation;
    Color color;
    const Texture* texture;
  };
  std::vector<Item> m_Items;
  int m_LastDrawn = 0;
};

}  // namespace engine
