/*
 * Fills both sound lists in code with one entry for each of three wood types, so a lookup by wood,
 * fruit or metal finds an entry whatever the tool.
 */
#include "Lathe/WoodSoundDatas.h"

#include "engine/audio/Clips.h"

WoodSoundDatas WoodSoundDatas::Default() {
  WoodSoundDatas d;
  d.woodSoundDatas = {{engine::Clips::WoodCut(), EWoodType::WOOD, 0.7f},
                      {engine::Clips::WoodCut(), EWoodType::FRUIT, 0.7f},
                      {engine::Clips::MetalCut(), EWoodType::METAL, 0.5f}};
  d.spongeSoundData = {{engine::Clips::Sponge(), EWoodType::WOOD, 0.6f},
                       {engine::Clips::Sponge(), EWoodType::FRUIT, 0.6f},
                       {engine::Clips::Sponge(), EWoodType::METAL, 0.6f}};
  return d;
}
