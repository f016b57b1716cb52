#pragma once
// A named picture: a texture and the pixel rectangle of it that the picture uses.
#include <memory>
#include <string>

namespace engine {

class Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;
};
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
