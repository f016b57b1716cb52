#pragma once
// Three tintable colour channels on one renderer. The tool models are painted in pure
// red, green and blue vertex colours that say which channel tints each part; the
// "Custom/ColorMask" shader mixes "_R", "_G" and "_B" by those weights and lights the
// result like "Standard".
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"

namespace engine {
class MeshRenderer;
}

class ColorMask : public engine::Component {
 public:
  // Found on the same object when not set.
  engine::MeshRenderer* mRenderer = nullptr;
  engine::Color r = engine::Color::White(), g = engine::Color::White(), b = engine::Color::White();

  // Channel 0 is r, 1 g, 2 b; any other channel changes nothing but still re-applies.
  void SetColor(int channel, engine::Color c);
  void UpdateColors();

 protected:
  void Awake() override { UpdateColors(); }
};

namespace ColorMaskShader {
inline constexpr const char* kName = "Custom/ColorMask";
// The shared shader, registered under kName on first use.
std::shared_ptr<const engine::Shader> Get();
}  // namespace ColorMaskShader
