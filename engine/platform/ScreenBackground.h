#pragma once
// A picture behind the 3D: the backend copies it into the screen before the cameras
// draw, so the scene's main camera clears depth only. Stretched to the screen once per
// screen size, then each frame is a plain copy, its rows shared out over the pool.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTarget;

class ScreenBackground : public Component {
 public:
  // Any size; null draws nothing.
  std::shared_ptr<Texture> picture;

  // Draws the first active background of the active scene into the screen's colour.
  // False when there is none (the cameras' own clears then fill the screen).
  static bool DrawActive(RenderTarget& screen);
  // That background at the screen's size, for drawing under the cameras' picture; null
  // when there is none. Valid until the picture or the screen size changes.
  static const Image* ActivePicture(const RenderTarget& screen);
  void DrawInto(Image& screen);
  const Image* PictureFor(int width, int height);

 private:
  Image m_Scaled;
  const Texture* m_ScaledFrom = nullptr;
};

}  // namespace engine
