#pragma once
namespace engine {
class Scene;
}
namespace Scenes {
// The level scene: lathe, piece, tools, managers and cameras with their starting values.
void BuildGameplay(engine::Scene& scene, bool counterTesting);
void BuildBootstrap(engine::Scene& scene);
}  // namespace Scenes
