#pragma once
// The stencil sheet wrapped around the piece while the design is revealed: it spans only
// the part of the piece thick enough to take the design, and rolls away as the piece
// turns (its material's _XShift).
#include <memory>
#include <string>
#include <vector>

#include "Finishing/TextureMapping.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
}
class MeshDeform;

// The design's span along a piece of rings with these half-widths (ascending from the
// base): x = the highest ring at least `threshold` thick, y = the lowest, both as
// ring / (rings - 1); -1 and rings when there is none, so x < y says "no span".
engine::Vector4 StencilClamp(const std::vector<float>& halfWidths, float threshold);

class StencilArt : public engine::Component {
 public:
  std::shared_ptr<engine::Material> material;
  std::string shaderProp_XShift = "_XShift";
  std::string shaderProp_Clamp = "_Clamp";
  // Rings thinner than this (local units, the blank is 0.5) are left bare.
  float loopWidthTreshold = 0.12f;

  float ShaderXShift() const;
  void SetShaderXShift(float v);
  engine::Vector4 Clamp() const;

  // Shows the sheet with this design around the current piece; hidden again when the
  // reveal ends.
  void SetUp(const TextureMapping& stencil);
  void SetUp(const TextureMapping& stencil, const MeshDeform* piece);

 protected:
  void Awake() override;

 private:
  bool m_Subscribed = false;
};
