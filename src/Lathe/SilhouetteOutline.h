#pragma once
#include <functional>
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
// Where a turned profile lies in the outline's local space: its point at height h and
// radius r is origin + axis * h + radial * r (and - radial * r on the other side); axis
// and radial are at right angles. The piece runs from height `from` to `to`.
struct ProfilePlacement {
  engine::Vector3 origin{0, 0, 0};
  engine::Vector3 axis{1, 0, 0};
  engine::Vector3 radial{0, 0, 1};
  float from = 0, to = 1;
};
// The outline of a turned profile, both sides and its two flat ends, as one ribbon
// `thickness` wide centred on the curve. Its edges fade to nothing over `feather` (one
// screen pixel in the outline's units) in the vertex alpha, which is the line's coverage,
// so the line is smooth and keeps its weight at any screen size. The curve is followed to
// within `tolerance`. Dashed: dashes and gaps of `dash` along the line.
struct RibbonStyle {
  float thickness = 0.01f;
  float feather = 0.001f;
  float tolerance = 0.0002f;
  bool dashed = false;
  float dash = 0.03f;
};
std::shared_ptr<engine::Mesh> ProfileOutlineMesh(const std::function<float(float)>& radiusAt,
                                                 const ProfilePlacement& placement, const RibbonStyle& style);
// A flat quad in the x-z plane facing +y, uv (0, 0) at (-w/2, -h/2).
std::shared_ptr<engine::Mesh> GroundQuad(float width, float height);

}  // namespace SilhouetteOutline
