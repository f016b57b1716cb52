#pragma once
namespace engine {
class Scene;
}
class Redo;

namespace Scenes {
// The interface over the level: the overcarving warning, the redo offer, the sponge width
// slider, the rewarded-video buttons and a hint of what to do next.
void BuildLevelHud(engine::Scene& s, Redo& redo);
}  // namespace Scenes
