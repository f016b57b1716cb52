#pragma once
#include "engine/core/Scene.h"

namespace Scenes {
// The painting stage's objects: the manager with its canvas, the painter and its ring.
void BuildPainting(engine::Scene& s);
}  // namespace Scenes
