#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

class AvatarMovement;
namespace engine {
class ParticleSystem;
}

// Chips fly where a tool cuts: bark-coloured from a ring's first cut, the wood's own
// colour after that.
class CuttingParticles : public engine::Component {
 public:
  engine::ParticleSystem* chips = nullptr;
  engine::Color barkColor{0.42f, 0.3f, 0.18f, 1};
  engine::Color woodColor{0.93f, 0.82f, 0.62f, 1};
  int chipsPerCut = 3;

  // Listens to this tool's cuts.
  void Watch(AvatarMovement& tool);
};
