#pragma once
// What the player sees of the tools: meshes built in code (no model files), each part a
// child object with its own "Standard" material, hung under the tool's look object.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace Scenes {

// The chisel in its look's frame: the blade points along +z with its cutting edge at
// z = kChiselReach (where the carving head's depth ends) and is kChiselWidth across x,
// rounded like the head's edge curve; ferrule and handle run back along -z.
constexpr float kChiselReach = 0.16f;
constexpr float kChiselWidth = 0.06f;

std::shared_ptr<engine::Mesh> BuildChiselBladeMesh();
std::shared_ptr<engine::Mesh> BuildChiselFerruleMesh();
std::shared_ptr<engine::Mesh> BuildChiselHandleMesh();
// A soft rounded block filling the unit cube around the origin: the sponge's body
// object gives it its size (and the size slider scales it).
std::shared_ptr<engine::Mesh> BuildSpongeMesh();

// Adds the model's parts as children of `look`; returns the model's root.
engine::GameObject* AttachChiselModel(engine::GameObject& look);
// `body` is the sponge's scaled body object.
engine::GameObject* AttachSpongeModel(engine::GameObject& body);

}  // namespace Scenes
