#pragma once
// Dresses the level scene: the workshop picture behind the lathe and the piece's look.
#include "engine/core/Scene.h"

class Wood;

namespace Scenes {

// Needs the scene's "Main Camera" (it stops clearing colour so the picture shows).
void DressWorkshop(engine::Scene& scene, Wood& piece);

}  // namespace Scenes
