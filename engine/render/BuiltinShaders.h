#pragma once
// The shaders every build has: "Unlit/Color", "Unlit/Texture", "Standard",
// "Sprites/Default" and "Silhouette". They read these properties:
//   _Color      colour tint (white when unset)
//   _MainTex    texture (white when unset)
//   _Glossiness Standard only, 0..1 (0.5): sharpness of the highlight
//   _SpecColor  Standard only (0.2 grey): highlight colour
#include <memory>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

std::vector<std::shared_ptr<const Shader>> CreateBuiltinShaders();

// Lambert diffuse plus a Blinn-Phong highlight from the one directional light, plus
// ambient. Game shaders that light a surface the way "Standard" does call this.
Color LitSurface(Color albedo, Vector3 normal, Vector3 worldPosition, const LightingEnvironment& lighting,
                 Color specColor, float glossiness);

}  // namespace engine
