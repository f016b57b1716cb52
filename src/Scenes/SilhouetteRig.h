#pragma once
// The silhouette camera and the piece it watches, placed as the level scene places them.
// The target pictures are drawn by this same rig, so a piece carved exactly to its
// target reproduces the picture pixel for pixel wherever the ring profile can.
#include <span>

#include "engine/render/Image.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine
class MeshDeform;

namespace Scenes {

// Orthographic, sees only the piece's layer, draws it opaque white on a clear minimap.
engine::Camera* MakeSilhouetteCamera(engine::Scene& scene);
// The piece as the lathe holds it: the ring profile on a "Wood" object and its mesh on a
// "WoodMesh" child on the piece layer, not yet initialised (its starting values set).
MeshDeform* MakeLathePiece(engine::Scene& scene);
// The uncut piece (rings initialised, every half width 0.5) with its mesh on the piece layer.
MeshDeform* MakePieceForSilhouette(engine::Scene& scene);
// Ring i takes halfWidths[i]; missing entries leave their rings alone. Uploads the mesh.
void SetRingHalfWidths(MeshDeform& piece, std::span<const float> halfWidths);
// Draws the camera into its minimap now with the triangle renderer and copies the minimap
// into `out`. False (logged) when the camera has no minimap. The scoring and the target
// pictures draw the same picture straight from the rings (Lathe/RingSilhouette.h).
bool RenderSilhouette(const engine::Camera& camera, engine::Image& out);

}  // namespace Scenes
