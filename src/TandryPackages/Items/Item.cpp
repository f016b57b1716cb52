/*
 * Applies a remote record to a catalogue item and loads the icon it names. Loading a sprite can
 * fail without stopping the item: the result is then null, and the item keeps its other new
 * values.
 */
#include "TandryPackages/Items/Item.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace TandryPackages::Tech::Items {

engine::SpriteRef LoadItemSprite(const std::string& image) {
  if (image.empty()) return nullptr;
  auto path = engine::Resources::Resolve("Sprites/" + image + ".png");
  // With an error code the file check reports failure as false instead of throwing, so an
  // unreadable path counts as missing.
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(*path, ec)) {
    engine::Log::Warning("No sprite Sprites/" + image + ".png for a catalogue item; it shows no icon");
    return nullptr;
  }
  auto tex = engine::Texture::LoadPng(path->string());
  if (!tex) return nullptr;
  auto s = std::make_shared<engine::Sprite>();
  s->name = image;
  s->texture = tex;
  s->width = tex->Width();
  s->height = tex->Height();
  return s;
}

void Item::Initialize(const ItemServer& record) {
  id = record.id;
  itemName = record.itemName;
  // Replaces the old icon even when the record names no image; the icon is then null.
  icon = LoadItemSprite(record.image);
  engine::Color c;
  // Text that does not parse as a colour gives white, not the previous colour.
  color = engine::Color::TryParseHtml(record.color, c) ? c : engine::Color::White();
}

}  // namespace TandryPackages::Tech::Items
