/*
 * Builds shared textures from a fill colour or a PNG file, both with the constructor's default
 * bilinear filter and clamping.
 */
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
  return std::make_shared<Texture>(Image(width, height, fill));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  Image image;
  if (!image.LoadPng(path)) return nullptr;
  return std::make_shared<Texture>(std::move(image));
}

}  // namespace engine
