#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

// What the player sees of a target silhouette: its outline (solid or dashed) as a mesh,
// and its filled shape as a picture the size of the silhouette.
namespace SilhouetteOutline {

std::shared_ptr<engine::Texture> Filled(const engine::Sprite& shape, engine::Color32 color);
// The silhouette's outline as thin strips in the x-z plane (facing +y), laid over a
// width x height area centred on the origin the way GroundQuad maps the picture: only the
// line's own pixels are drawn, not the whole picture.
std::shared_ptr<engine::Mesh> OutlineMesh(const engine::Sprite& shape, float width, float height, float thickness,
                                          bool dashed);
// A flat quad in the x-z plane facing +y, uv (0, 0) at (-w/2, -h/2).
std::shared_ptr<engine::Mesh> GroundQuad(float width, float height);

}  // namespace SilhouetteOutline
