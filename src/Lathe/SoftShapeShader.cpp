/*
 * Multiplies a material's tint into the vertex colour and hands out the one shader object that
 * does it. The product appears in three forms: for one fragment, for a batch, and as a bare tint
 * given to the caller. They must stay in step, or the same shape would change colour with the path
 * taken.
 */
#include "Lathe/SoftShapeShader.h"

#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Simd.h"

namespace {

const int kColor = engine::PropertyToID("_Color");

engine::RenderState SoftState() {
  engine::RenderState s;
  s.renderQueue = engine::RenderQueue::kTransparent;
  s.transparent = true;
  s.cull = engine::CullMode::Off;
  // A faded edge that wrote depth would hide what is drawn behind it later.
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
  // Any further fragment input used in shading has to be declared here too.
  uint32_t ValuesRead(const engine::Material&, const engine::LightingEnvironment&) const override {
    return engine::FragmentValue::kColor;
  }
  // True holds only while Shade stays a plain product.
  bool TintsVertexColor(const engine::Material& m, engine::Color& tint) const override {
    tint = m.GetColor(kColor);
    return true;
  }
  // Four fragments at a time: the arrays are aligned and padded for whole vectors, so
  // the last vector may run past the count.
  void ShadeBatch(const engine::FragmentBatch& f, const engine::Material& m, const engine::LightingEnvironment&,
                  engine::ColorBatch& out) const override {
    namespace simd = engine::simd;
    const engine::Color tint = m.GetColor(kColor);
    const simd::f32x4 tr = simd::Splat(tint.r), tg = simd::Splat(tint.g), tb = simd::Splat(tint.b),
                      ta = simd::Splat(tint.a);
    auto times = [](const float* from, simd::f32x4 by, float* to) {
      simd::f32x4 v;
      std::memcpy(&v, from, sizeof v);
      v *= by;
      std::memcpy(to, &v, sizeof v);
    };
    // With a count of 6, i takes 0 and 4, and the second pass also writes elements 6 and 7.
    for (int i = 0; i < f.count; i += 4) {
      times(f.r + i, tr, out.r + i);
      times(f.g + i, tg, out.g + i);
      times(f.b + i, tb, out.b + i);
      times(f.a + i, ta, out.a + i);
    }
  }
};

}  // namespace

namespace SoftShapeShader {
std::shared_ptr<const engine::Shader> Get() {
  // The static initialiser runs once, so later calls return the same object without registering
  // again.
  static const std::shared_ptr<const engine::Shader> shader = [] {
    auto s = std::make_shared<SoftShape>();
    engine::Shader::Register(s);
    return s;
  }();
  return shader;
}
}  // namespace SoftShapeShader
