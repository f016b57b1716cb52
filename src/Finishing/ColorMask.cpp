/*
 * Mixes three tint colours by a fragment's vertex colour, lights the mix with Blinn-Phong, and
 * carries the tints from a component to its materials. The component keeps the colours and writes
 * them to each material under the same property IDs that the shader reads back while shading.
 * Assigning r, g or b directly shows nothing until UpdateColors runs.
 */
#include "Finishing/ColorMask.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshComponents.h"

namespace {

const int kR = engine::PropertyToID("_R");
const int kG = engine::PropertyToID("_G");
const int kB = engine::PropertyToID("_B");
const int kGlossiness = engine::PropertyToID("_Glossiness");
const int kSpecColor = engine::PropertyToID("_SpecColor");

class ColorMaskShaderImpl final : public engine::Shader {
 public:
  ColorMaskShaderImpl() : Shader(ColorMaskShader::kName) {}
  engine::Color Shade(const engine::Fragment& f, const engine::Material& m,
                      const engine::LightingEnvironment& l) const override {
    engine::Color c;
    // A span of one, so a single fragment goes through the same mixing and lighting as a run.
    ShadeSpan({&f, 1}, m, l, &c);
    return c;
  }
  void ShadeSpan(std::span<const engine::Fragment> f, const engine::Material& m, const engine::LightingEnvironment& l,
                 engine::Color* out) const override {
    const engine::Color r = m.GetColor(kR), g = m.GetColor(kG), b = m.GetColor(kB);
    for (size_t i = 0; i < f.size(); ++i) {
      const engine::Color w = f[i].color;
      out[i] = r * w.r + g * w.g + b * w.b;
      out[i].a = 1;
    }
    const engine::BlinnPhong light(l, m.GetColor(kSpecColor, {0.25f, 0.25f, 0.25f, 1}), m.GetFloat(kGlossiness, 0.6f));
    // The unlit mix in out is both input and destination, so the loop must have filled it first.
    light.ApplySpan(f, out, out);
  }
  // Positions only matter to the highlight under a perspective camera.
  uint32_t ValuesRead(const engine::Material&, const engine::LightingEnvironment& l) const override {
    // Vertex alpha is not requested because the shading loops set alpha to 1 themselves.
    return engine::FragmentValue::kColorRGB | engine::FragmentValue::kNormal |
           (l.orthographic ? 0u : engine::FragmentValue::kPosition);
  }
  // The same as ShadeSpan, reading the batch's arrays directly.
  void ShadeBatch(const engine::FragmentBatch& f, const engine::Material& m, const engine::LightingEnvironment& l,
                  engine::ColorBatch& out) const override {
    const engine::Color r = m.GetColor(kR), g = m.GetColor(kG), b = m.GetColor(kB);
    for (int i = 0; i < f.count; ++i) {
      // The weights are not normalised: vertex colour (0.5, 0.5, 0) gives half of _R plus half of
      // _G, while (1, 1, 1) adds all three tints and can exceed 1.
      out.r[i] = r.r * f.r[i] + g.r * f.g[i] + b.r * f.b[i];
      out.g[i] = r.g * f.r[i] + g.g * f.g[i] + b.g * f.b[i];
      out.b[i] = r.b * f.r[i] + g.b * f.g[i] + b.b * f.b[i];
      out.a[i] = 1;
    }
    const engine::BlinnPhong light(l, m.GetColor(kSpecColor, {0.25f, 0.25f, 0.25f, 1}), m.GetFloat(kGlossiness, 0.6f));
    light.ApplyBatch(f, out);
  }
};

}  // namespace

namespace ColorMaskShader {
std::shared_ptr<const engine::Shader> Get() {
  // The static's initialiser runs once, so later calls return the same shader without registering
  // again.
  static const std::shared_ptr<const engine::Shader> shader = [] {
    auto s = std::make_shared<ColorMaskShaderImpl>();
    engine::Shader::Register(s);
    return s;
  }();
  return shader;
}
}  // namespace ColorMaskShader

void ColorMask::SetColor(int channel, engine::Color c) {
  if (channel == 0) r = c;
  if (channel == 1) g = c;
  if (channel == 2) b = c;
  UpdateColors();
}

void ColorMask::UpdateColors() {
  // A failed lookup leaves mRenderer null, so the next call searches again; the colours wait in r,
  // g and b.
  if (!mRenderer) mRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!mRenderer) return;
  for (const auto& m : mRenderer->materials) {
    if (!m) continue;
    // This changes the material object itself, so anything else holding the same material is
    // tinted too.
    m->SetColor(kR, r);
    m->SetColor(kG, g);
    m->SetColor(kB, b);
  }
}
