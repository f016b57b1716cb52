#pragma once
#include <memory>
#include <vector>

#include "Lathe/EAvatarType.h"
#include "Lathe/WoodMaterial.h"
#include "engine/audio/AudioClip.h"

struct WoodSoundData {
  std::shared_ptr<const engine::AudioClip> sound;
  EWoodType type = EWoodType::WOOD;
  float volume = 1;
};

// The cutting sounds by wood type: one list for the chisel, one for the other tools.
class WoodSoundDatas {
 public:
  std::vector<WoodSoundData> woodSoundDatas;
  std::vector<WoodSoundData> spongeSoundData;

  static const WoodSoundData* GetWoodSoundByType(const std::vector<WoodSoundData>& list, EWoodType type) {
    for (const auto& d : list)
      if (d.type == type) return &d;
    return nullptr;
  }
  const WoodSoundData* GetSoundByType(EWoodType type, EAvatarType avatar) const {
    return GetWoodSoundByType(avatar == EAvatarType::CHISEL ? woodSoundDatas : spongeSoundData, type);
  }
  // The game's table, built from the synthesised clips.
  static WoodSoundDatas Default();
};
