#pragma once
// Small start-up adjusters that shape a build.
#include <vector>

#include "engine/core/GameObject.h"

class WoodMaterial;

// Switches the coloured-core look on for the listed wood looks.
class CoresController : public engine::Component {
 public:
  std::vector<WoodMaterial*> materials;
  static inline bool IsCoresAB = false;
  void Awake() override;
};

// Moves interface elements on tall screens (a notch or rounded corners would cover them).
class IphoneFix : public engine::Component {
 public:
  std::vector<engine::Transform*> transforms;
  float minAspect = 0.5f;
  float shift = -100;
  void Awake() override;
};
