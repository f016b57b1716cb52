#pragma once
// Items granted together. A Reward grants every content it names that the catalogue knows.
#include <cstdint>
#include <string>
#include <vector>

#include "TandryPackages/Items/ServerRecords.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Sprite.h"

namespace TandryPackages::Tech::Items {

struct SavedPack;

struct PackContent {
  int32_t id = 0;
  int32_t amount = 0;
};

class Pack {
 public:
  virtual ~Pack() = default;
  int32_t id = 0;
  std::string packName;
  std::vector<PackContent> contents;
  engine::SpriteRef image;
  engine::Color color = engine::Color::White();
  engine::Event<Pack&> onCollectSuccessful;
  engine::Event<Pack&> onCollectFailed;

  // Applies a remote record; the contents change only when both lists have the same length.
  virtual void Initialize(const PackServer& record);
  virtual void OnInitialized() {}
  virtual bool OnCollect() = 0;
  virtual void LoadFrom(const SavedPack& saved) = 0;
  void Collect();

  std::string SaveKey() const { return std::to_string(id); }
};

class Reward : public Pack {
 public:
  bool OnCollect() override;
  void LoadFrom(const SavedPack&) override {}
};

}  // namespace TandryPackages::Tech::Items
