#pragma once
// The piece's looks, in the order the levels rotate through them (two levels share one).
#include <vector>

#include "Lathe/WoodMaterial.h"

namespace Scenes {

// A fresh material for each look, so a scene's changes to it die with the scene.
WoodMaterial MakeWoodLook(EWoodType type);
std::vector<WoodMaterial> MakeWoodLooks();

}  // namespace Scenes
