#pragma once
// Draws the particles of the loaded scenes over the 3D picture: seen through the main
// camera, each one a sprite sized in world units, farthest first so that alpha blending
// layers them correctly. Buffers are kept between frames. The sprites are listed and sorted
// once on the calling thread, then drawn per row band on the shared pool; the picture does
// not depend on the bands.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/TexelBox.h"

namespace engine {

class Camera;
class Image;
class RenderTarget;
class Texture;

class ParticleRenderer {
 public:
  static ParticleRenderer& Get();
  // Uses the main camera; draws nothing without one.
  void DrawAll(RenderTarget& screen);
  void Draw(const Camera& camera, RenderTarget& screen);

  // The same in two halves, for drawing the particles in the same bands as other work:
  // Collect lists and sorts the sprites the main camera sees (none without one), on the
  // calling thread; DrawBand draws them into one band and may run for different bands at once.
  void CollectAll();
  void Collect(const Camera& camera);
  void DrawBand(Image& band) const;
  // Sprites drawn by the last call.
  int lastDrawCount() const { return m_LastDrawn; }

 private:
  struct Item {
    float depth;
    float x, y, pixels, rotation;
    Color color;
    const Texture* texture;
    TexelBox shown;  // the texture's texels that are not clear
  };
  std::vector<Item> m_Items;
  int m_LastDrawn = 0;
};

}  // namespace engine
