/*
 * Colours the sheet fragment by fragment: clear outside the design's span or where the reveal has
 * passed, otherwise the sheet's colour with the design's alpha cut out. Lighting then runs over
 * the finished span in one pass. Both shading entry points share this path, and Get registers the
 * single shared shader.
 */
#include "Finishing/StencilArtShader.h"

#include <algorithm>

#include "Finishing/TextureMapping.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"

namespace {

const int kColor = engine::Material::DeclareProperty("_Color", engine::PropertyType::Color);
const int kMaskTex = engine::Material::DeclareProperty("_MaskTex", engine::PropertyType::Texture);
const int kMaskTexST = engine::Material::DeclareProperty("_MaskTex_ST", engine::PropertyType::Vector);
const int kXShift = engine::Material::DeclareProperty("_XShift", engine::PropertyType::Float);
const int kClamp = engine::Material::DeclareProperty("_Clamp", engine::PropertyType::Vector);

engine::RenderState SheetState() {
  engine::RenderState s;
  // The sheet is blended and writes no depth, so it does not block what is drawn behind it later.
  s.renderQueue = engine::RenderQueue::kTransparent;
  s.transparent = true;
  s.depthWrite = false;
  return s;
}

// Width of the darker rim along the sheet's loose edge, as a share of the way round.
constexpr float kRim = 0.012f;

class StencilArtShaderImpl final : public engine::Shader {
 public:
  StencilArtShaderImpl() : Shader(StencilArtShader::kName, SheetState()) {}

  engine::Color Shade(const engine::Fragment& f, const engine::Material& m,
                      const engine::LightingEnvironment& l) const override {
    engine::Color c;
    // A lone fragment goes through as a span of one, so both routes give the same colour.
    ShadeSpan({&f, 1}, m, l, &c);
    return c;
  }

  void ShadeSpan(std::span<const engine::Fragment> frags, const engine::Material& m,
                 const engine::LightingEnvironment& l, engine::Color* out) const override {
    const engine::Color sheet = m.GetColor(kColor, {0.16f, 0.4f, 0.44f, 0.9f});
    const engine::Texture* design = m.GetTexture(kMaskTex);
    const engine::Vector4 st = m.GetVector(kMaskTexST, {1, 1, 0, 0});
    // A shift of 1 starts at 0 and keeps the whole way round; 0.75 starts at 0.25 and drops the
    // first quarter.
    const float from = 1 - m.GetFloat(kXShift, 1);
    // The default covers the full length. DesignUV takes the base before the top, hence y ahead of
    // x in the call.
    const engine::Vector4 clamp = m.GetVector(kClamp, {1, 0, 0, 0});
    for (size_t i = 0; i < frags.size(); ++i) {
      const engine::Vector2 uv = frags[i].uv;
      const DesignSample d = DesignUV(uv, st, clamp.y, clamp.x);
      const float order = RevealOrder(uv.x);
      if (!d.inside || order < from) {
        out[i] = engine::Color::Clear();
        continue;
      }
      // Without a design texture nothing is cut out and the sheet stays whole.
      const float hole = design ? std::clamp(design->Sample(d.uv).a, 0.0f, 1.0f) : 0.0f;
      // With from at 0.25, orders from 0.25 up to 0.262 are darkened to 0.7.
      const float rim = order - from < kRim ? 0.7f : 1.0f;
      // A half-covered texel turns an alpha of 0.9 into 0.45, which softens the edge of the cut.
      out[i] = {sheet.r * rim, sheet.g * rim, sheet.b * rim, sheet.a * (1 - hole)};
    }
    const engine::BlinnPhong light(l, {0.35f, 0.35f, 0.35f, 1}, 0.6f);
    // Lights the colours in place, so the loop above must have filled the whole span.
    light.ApplySpan(frags, out, out);
    for (size_t i = 0; i < frags.size(); ++i) out[i].a = std::clamp(out[i].a, 0.0f, 1.0f);
  }
};

}  // namespace

namespace StencilArtShader {
std::shared_ptr<const engine::Shader> Get() {
  // The static initialiser runs once, on the first call, so repeated calls do not register again.
  static const std::shared_ptr<const engine::Shader> shader = [] {
    auto s = std::make_shared<StencilArtShaderImpl>();
    engine::Shader::Register(s);
    return s;
  }();
  return shader;
}
}  // namespace StencilArtShader
