#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

// Pictures made from a target silhouette for display: its outline (solid or dashed) and
// its filled shape, the same size as the silhouette so they overlay it pixel for pixel.
namespace SilhouetteOutline {

std::shared_ptr<engine::Texture> Outline(const engine::Sprite& shape, engine::Color32 color, int thickness,
                                         bool dashed);
std::shared_ptr<engine::Texture> Filled(const engine::Sprite& shape, engine::Color32 color);
// A flat quad in the x-z plane facing +y, uv (0, 0) at (-w/2, -h/2).
std::shared_ptr<engine::Mesh> GroundQuad(float width, float height);

}  // namespace SilhouetteOutline
