#pragma once
// The shaders every build has: "Unlit/Color", "Unlit/Texture", "Standard",
// "Sprites/Default" and "Silhouette". They read these properties:
//   _Color      colour tint (white when unset)
//   _MainTex    texture (white when unset)
//   _Glossiness Standard only, 0..1 (0.5): sharpness of the highlight
//   _SpecColor  Standard only (0.2 grey): highlight colour
#include <memory>
#include <vector>

#include "engine/render/FastMath.h"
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

 private:
  const LightingEnvironment& m_Env;
  bool m_Lit;
  Vector3 m_ToLight;
  Color m_Light;
  Color m_Spec;
  float m_Shininess;
  Vector3 m_HalfOrtho;  // the half vector when the view direction is the same everywhere
};

[[gnu::always_inline]] inline Color BlinnPhong::Apply(Color albedo, Vector3 normal, Vector3 worldPosition) const {
  Color lit = m_Env.ambient;
  float spec = 0.0f;
  if (m_Lit) {
    const Vector3 n = FastNormalize(normal);
    const float ndl = Vector3::Dot(n, m_ToLight);
    if (ndl > 0) {
      lit = lit + m_Light * ndl;
      const Vector3 h =
          m_Env.orthographic ? m_HalfOrtho : FastNormalize(m_ToLight + FastNormalize(m_Env.cameraPosition - worldPosition));
      // Schlick's stand-in for pow(n.h, shininess): one division instead of exp and log.
      const float ndh = std::max(Vector3::Dot(n, h), 0.0f);
      spec = ndh / (m_Shininess - m_Shininess * ndh + ndh);
    }
  }
  return {albedo.r * lit.r + m_Spec.r * spec, albedo.g * lit.g + m_Spec.g * spec, albedo.b * lit.b + m_Spec.b * spec,
          albedo.a};
}

}  // namespace engine
