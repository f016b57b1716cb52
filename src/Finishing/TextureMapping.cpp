/*
 * Loads a design's picture and lays it on a material with its tiling; a failed load is carried as
 * a null texture, which ApplyToMaterial answers with false.
 */
#include "Finishing/TextureMapping.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

bool TextureMapping::ApplyToMaterial(engine::Material& material, const std::string& property) const {
  if (!texture) {
    engine::Log::Error("Stencil design " + name + " has no picture: nothing is laid on " + property);
    return false;
  }
  material.SetTexture(property, texture);
  material.SetVector(property + "_ST", mapping);
  return true;
}

TextureMapping TextureMapping::Load(const std::string& name, engine::Vector4 mapping) {
  TextureMapping t;
  t.name = name;
  t.mapping = mapping;
  const std::string relative = "Sprites/StencilArt/" + name + ".png";
  const auto path = engine::Resources::Resolve(relative);
  if (path) t.texture = engine::Texture::LoadPng(path->string());
  if (!t.texture) {
    engine::Log::Error("Stencil design " + relative + " is missing or unreadable");
    // Name and mapping are already set, so ApplyToMaterial can still name the design in its log.
    return t;
  }
  // Tiling and offset take coordinates past 1, for example 0 to 3 with a tiling of 3, so the
  // picture has to repeat instead of clamping at its edge.
  t.texture->SetWrap(engine::WrapMode::Repeat);
  t.texture->SetFilter(engine::FilterMode::Bilinear);
  return t;
}
