#pragma once
// The painting stage's models: the tools the player paints with and the wipe between
// zones.
#include "Finishing/BrushDatas.h"
#include "engine/core/Scene.h"

namespace Scenes {

// Gives each brush its tool model and the tool holder's pose for it: a spray can for the
// spray, a round brush for the brush and a big one for the wide brush.
void GivePaintToolLooks(BrushDatas& brushes);
// The wipe's sheet, floating over the piece in its painting pose.
void BuildZoneWipe(engine::Scene& s);

}  // namespace Scenes
