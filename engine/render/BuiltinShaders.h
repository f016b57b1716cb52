#pragma once
// The shaders every build has: "Unlit/Color", "Unlit/Texture", "Standard",
// "Sprites/Default" and "Silhouette". They read these properties:
//   _Color      colour tint (white when unset)
//   _MainTex    texture (white when unset)
//   _Glossiness Standard only, 0..1 (0.5): sharpness of the highlight
//   _SpecColor  Standard only (0.2 grey): highlight colour
#include <memory>
#include <span>
#include <vector>

#include "engine/render/LightingSimd.h"
#include "engine/render/Shader.h"

namespace engine {

std::vector<std::shared_ptr<const Shader>> CreateBuiltinShaders();

// Lambert diffuse plus a Blinn-Phong highlight from the one directional light, plus
// ambient: the lighting of "Standard". Build one per run of fragments (it folds the
// per-material work) and call Apply per pixel; game shaders that light a surface the
// same way use it too.
class BlinnPhong {
 public:
  BlinnPhong(const LightingEnvironment& lighting, Color specColor, float glossiness);
  Color Apply(Color albedo, Vector3 normal, Vector3 worldPosition) const;
  // The same lighting for a whole run, four fragments at a time: out[i] lights albedo[i]
  // with fragment i's normal (flipped on back faces) and position. Much faster than
  // calling Apply in a loop; `out` may be `albedo`.
  void ApplySpan(std::span<const Fragment> fragments, const Color* albedo, Color* out) const;
  // The same for a batch: inOut holds the albedos of batch[0..count) and gets the lit colours.
  // A whole vector of fragments at a time, as wide as the processor runs, with the same bits.
  void ApplyBatch(const FragmentBatch& batch, ColorBatch& inOut) const;

 private:
  // The lighting four fragments at a time: load(base, nx, ny, nz, px, py, pz) fills the
  // vectors of fragments [base, base + 4), store(i, light) is handed a function that
  // lights an albedo.
  template <class Load, class Store>
  void ApplyLanes(size_t n, Load&& load, Store&& store) const;

  BlinnPhongTerms m_Terms;  // folded once per run, read by both the span and the batch path
};

inline Color BlinnPhong::Apply(Color albedo, Vector3 normal, Vector3 worldPosition) const {
  Fragment f;
  f.worldNormal = normal;
  f.worldPosition = worldPosition;
  Color out;
  ApplySpan({&f, 1}, &albedo, &out);
  return out;
}

}  // namespace engine
