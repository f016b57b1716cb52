#pragma once
// The authored scenes, by build index: 0 the bootstrap, 1 the gameplay scene, 2 the
// gameplay scene of the counter-testing version.
namespace Scenes {

constexpr int kBootstrap = 0;
constexpr int kGameplay = 1;
constexpr int kCounterTesting = 2;

void RegisterAll();

}  // namespace Scenes
