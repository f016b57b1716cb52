#pragma once
#include "engine/scene/MeshComponents.h"

// Merges the meshes under its object into one (each placed by its own transform) so a
// many-part model draws as one mesh; the parts' own renderers are switched off.
class MeshCombiner : public engine::Component {
 public:
  engine::MeshFilter* combinedFilter = nullptr;
  void Awake() override;
};
