#pragma once
// Simple meshes built in code: quads for sprites and pictures in the world, cylinders for
// a fresh piece of wood. All wind their front faces clockwise as seen from outside.
#include "engine/render/Mesh.h"

namespace engine {

// Width x height in the xy plane, centred on the origin, facing -z (towards a camera that
// looks down +z). uv (0, 0) at the bottom-left corner.
void BuildQuad(Mesh& mesh, float width, float height);

// Rings stacked along +y from y = 0 to y = height, `segments` quads around each; the seam
// vertices are doubled so u runs 0..1 around and v 0..1 along. Side only, no caps.
void BuildCylinder(Mesh& mesh, int rings, int segments, float radius, float height);

// An axis-aligned box centred on the origin, four vertices per face so edges stay sharp.
void BuildBox(Mesh& mesh, Vector3 size);

}  // namespace engine
