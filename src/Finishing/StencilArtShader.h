#pragma once
// "Custom/StencilArt": the stencil sheet wrapped around the piece during the reveal. It
// covers the thick span of the piece (_Clamp: x the top, y the base, as shares of its
// length) from u = 1 - _XShift round to the seam, in _Color, with the design (_MaskTex,
// laid out by _MaskTex_ST) cut out of it. See-through; lit like the piece.
#include <memory>

#include "engine/render/Shader.h"

namespace StencilArtShader {
inline constexpr const char* kName = "Custom/StencilArt";
std::shared_ptr<const engine::Shader> Get();
}  // namespace StencilArtShader
