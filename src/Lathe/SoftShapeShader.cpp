/*
 * Multiplies the vertex colour by the material's tint, alpha included, one pixel at a time in
 * Shade and by the run in ShadeBatch; both must give the same product.
 */
#include "Lathe/SoftShapeShader.h"

#include "engine/render/Material.h"

namespace {

const int kColor = engine::PropertyToID("_Color");

engine::RenderState SoftState() {
  engine::RenderState s;
  s.renderQueue = engine::RenderQueue::kTransparent;
  s.transparent = true;
  s.cull = engine::CullMode::Off;
  s.depthWrite = false;
  return s;
}

class SoftShape final : public engine::Shader {
 public:
  SoftShape() : Shader(SoftShapeShader::kName, SoftState()) {}
  engine::Color Shade(const engine::Fragment& f, const engine::Material& m,
                      const engine::LightingEnvironment&) const override {
    return m.GetColor(kColor) * f.color;
  }
  // Names the vertex colour as the one fragment value both shading methods use; a further input
  // has to be declared here too.
  uint32_t ValuesRead(const engine::Material&, const engine::LightingEnvironment&) const override {
    return engine::FragmentValue::kColor;
  }
  void ShadeBatch(const engine::FragmentBatch& f, const engine::Material& m, const engine::LightingEnvironment&,
                  engine::ColorBatch& out) const override {
    const engine::Color tint = m.GetColor(kColor);
    for (int i = 0; i < f.count; ++i) {
      out.r[i] = f.r[i] * tint.r;
      out.g[i] = f.g[i] * tint.g;
      out.b[i] = f.b[i] * tint.b;
      out.a[i] = f.a[i] * tint.a;
    }
  }
};

}  // namespace

namespace SoftShapeShader {
std::shared_ptr<const engine::Shader> Get() {
  // The static's initializer runs once, even with several threads calling, so the shader is
  // registered a single time.
  static const std::shared_ptr<const engine::Shader> shader = [] {
    auto s = std::make_shared<SoftShape>();
    engine::Shader::Register(s);
    return s;
  }();
  return shader;
}
}  // namespace SoftShapeShader
