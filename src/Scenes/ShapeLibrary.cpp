/*
 * Turns the PNG files under Sprites/Shapes into sprites named after their files, then loads the
 * target profiles.
 */
#include "Scenes/ShapeLibrary.h"

#include "Lathe/TurnedProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

engine::SpriteRef ShapeLibrary::Load(const std::string& path) {
  auto tex = engine::Texture::LoadPng(path);
  // LoadLevelShapes drops this null, so the shapes after a failed picture move up one index.
  if (!tex) return nullptr;
  auto s = std::make_shared<engine::Sprite>();
  s->name = std::filesystem::path(path).stem().string();
  s->texture = tex;
  s->width = tex->Width();
  s->height = tex->Height();
  return s;
}

std::vector<engine::SpriteRef> ShapeLibrary::LoadLevelShapes() {
  std::vector<engine::SpriteRef> out;
  for (auto& p : engine::Resources::List("Sprites/Shapes", ".png"))
    if (auto s = Load(p.string())) out.push_back(std::move(s));
  // An empty list is still returned after the error, so callers must handle it.
  if (out.empty())
    engine::Log::Error("No target silhouettes found in Sprites/Shapes of the assets or the generated assets");
  // Without it the outlines are traced from the pictures instead.
  LoadTargetProfiles("Sprites/Shapes/profiles.json");
  return out;
}
