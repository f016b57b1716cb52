#pragma once
// "Lathe/SoftShape": flat shapes with soft edges laid over the scene (the target outline,
// contact shadows). The colour is _Color times the vertex colour, whose alpha carries the
// shape's coverage; nothing else is read, so each pixel costs a few multiplies. Drawn
// see-through, both faces, without writing depth.
#include <memory>

#include "engine/render/Shader.h"

namespace SoftShapeShader {
inline constexpr const char* kName = "Lathe/SoftShape";
// The shared shader, registered under kName on first use.
std::shared_ptr<const engine::Shader> Get();
}  // namespace SoftShapeShader
