#pragma once
#include "engine/core/Scene.h"

namespace Scenes {
// The reveal's objects: the controller, the stencil sheet for the piece, the stencil
// panel with its buy window, and the hints, laid out on `canvas`.
void BuildStencil(engine::Scene& s, engine::Transform* canvas);
}  // namespace Scenes
