#pragma once
// A stencil design: its picture and how it is laid around the piece (tiling x, y and
// offset x, y, as a material's "_ST" vector), and where a point of the piece reads it.
#include <cmath>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {
class Material;
}

class TextureMapping {
 public:
  std::string name;
  std::shared_ptr<engine::Texture> texture;
  // Tiling x, y, offset x, y.
  engine::Vector4 mapping{1, 1, 0, 0};

  // Sets texture `property` and the vector `property` + "_ST" = mapping. A mapping without
  // a picture is logged and sets nothing.
  bool ApplyToMaterial(engine::Material& material, const std::string& property) const;

  // The design's picture from Sprites/StencilArt/<name>.png; a missing or unreadable file
  // is logged and leaves the design without a picture.
  static TextureMapping Load(const std::string& name, engine::Vector4 mapping);
};

// The part of a design a point of the piece (u around, v along the axis, both 0..1)
// reads. The design is stretched over the thick span of the piece, v from `lo` to `hi`
// (nothing outside it), then tiled and offset; around the piece it wraps.
struct DesignSample {
  bool inside = false;
  engine::Vector2 uv;  // 0..1 in the design picture
};
inline DesignSample DesignUV(engine::Vector2 piece, engine::Vector4 mapping, float lo, float hi) {
  if (!(hi > lo) || !(piece.y >= lo && piece.y <= hi)) return {};
  const float v = (piece.y - lo) / (hi - lo);
  const float u = piece.x * mapping.x + mapping.z, w = v * mapping.y + mapping.w;
  if (!(u > -1e6f && u < 1e6f && w > -1e6f && w < 1e6f)) return {};
  return {true, {u - std::floor(u), w - std::floor(w)}};
}

// The reveal starts on the line of the piece facing the viewer at the start pose (u = 0.75)
// and spreads round from it as the piece turns: how far round from that line a point is,
// 0..1 in the order the turn brings points past it.
inline constexpr float kRevealStartU = 0.75f;
inline float RevealOrder(float u) {
  const float t = kRevealStartU - u;
  return t - std::floor(t);
}
