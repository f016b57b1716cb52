#pragma once
#include <memory>

#include "engine/render/Mesh.h"

// The piece's starting shape: a closed cylinder of radius 0.5 around local y, its
// vertices on `rings` rings between heights 0 and 1 (ring i at i / (rings - 1) scaled
// into [0.5/rings, 1 - 0.5/rings] so that ring i sits near i / rings as the cutting
// window expects). u runs around, v along the axis.
struct CylinderMeshSpec {
  int rings = 64;
  int segments = 48;
};

// Ring i's height in the generated piece.
float CylinderRingHeight(int ring, int rings);
std::shared_ptr<engine::Mesh> BuildCylinderMesh(const CylinderMeshSpec& spec = {});
