#pragma once
// A catalogue definition the player can own: a currency or a tool skin. Definitions live for
// the whole process; the item manager re-applies remote overrides and the player's saved
// state to them at every scene load.
#include <cstdint>
#include <string>

#include "TandryPackages/Items/ServerRecords.h"
#include "engine/math/Color.h"
#include "engine/scene/Sprite.h"

namespace TandryPackages::Tech::Items {

struct SavedItem;

class Item {
 public:
  virtual ~Item() = default;

  int32_t id = 0;
  std::string itemName;
  engine::SpriteRef icon;
  engine::Color color = engine::Color::White();

  // Applies a remote record (checked when it was read): id, name, icon and colour.
  virtual void Initialize(const ItemServer& record);
  virtual void LoadFrom(const SavedItem& saved) = 0;
  // Grants `amount` of this item to the player.
  virtual void Collect(int32_t amount) = 0;

  // The key of its saved record: the id in decimal, with a minus sign when negative.
  std::string SaveKey() const { return std::to_string(id); }
};

// The sprite "Sprites/<image>.png" of the assets; none (with a warning) when it is missing.
engine::SpriteRef LoadItemSprite(const std::string& image);

}  // namespace TandryPackages::Tech::Items
