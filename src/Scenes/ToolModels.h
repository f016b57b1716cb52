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

// The paint tools, drawn with the colour-mask shader: their vertex colours say which of
// the mask's three colours tints each part (red takes the paint colour).
// The spray can lies along +x with its nozzle at the origin spraying along +z.
std::shared_ptr<engine::Mesh> BuildSprayCanBodyMesh();
// A brush's bristles from their tip at the origin back along -z; red at the tip (the
// paint they carry), green at the root.
std::shared_ptr<engine::Mesh> BuildBristlesMesh(float radius);

// Adds the model's parts as children of `look`; returns the model's root.
engine::GameObject* AttachChiselModel(engine::GameObject& look);
// The parts of the paint tools. Each returns the part that the colour mask tints, and
// hands back the part that squashes while painting.
engine::GameObject* AttachSprayCanModel(engine::GameObject& look, engine::GameObject*& squash);
engine::GameObject* AttachPaintBrushModel(engine::GameObject& look, float size, engine::GameObject*& squash);
// `body` is the sponge's scaled body object.
engine::GameObject* AttachSpongeModel(engine::GameObject& body);

}  // namespace Scenes
