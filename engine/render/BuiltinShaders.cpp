#include "engine/render/BuiltinShaders.h"

#include <cmath>

#include "engine/render/FastMath.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

const int kColor = PropertyToID("_Color");
const int kMainTex = PropertyToID("_MainTex");
const int kGlossiness = PropertyToID("_Glossiness");
const int kSpecColor = PropertyToID("_SpecColor");
constexpr Color kDefaultSpec{0.2f, 0.2f, 0.2f, 1};

Color SampleOrWhite(const Texture* t, Vector2 uv) { return t ? t->Sample(uv) : Color::White(); }

class UnlitColorShader final : public Shader {
 public:
  UnlitColorShader() : Shader("Unlit/Color") {}
  Color Shade(const Fragment&, const Material& m, const LightingEnvironment&) const override {
    return m.GetColor(kColor);
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment&, Color* out) const override {
    std::fill(out, out + f.size(), m.GetColor(kColor));
  }
};

class UnlitTextureShader final : public Shader {
 public:
  UnlitTextureShader() : Shader("Unlit/Texture") {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment&) const override {
    return SampleOrWhite(m.GetTexture(kMainTex), f.uv) * m.GetColor(kColor);
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment&, Color* out) const override {
    const Texture* tex = m.GetTexture(kMainTex);
    const Color tint = m.GetColor(kColor);
    for (size_t i = 0; i < f.size(); ++i) out[i] = SampleOrWhite(tex, f[i].uv) * tint;
  }
};

class StandardShader final : public Shader {
 public:
  StandardShader() : Shader("Standard") {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment& l) const override {
    Color c;
    ShadeSpan({&f, 1}, m, l, &c);
    return c;
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment& l, Color* out) const override {
    const Texture* tex = m.GetTexture(kMainTex);
    const Color tint = m.GetColor(kColor);
    const BlinnPhong light(l, m.GetColor(kSpecColor, kDefaultSpec), m.GetFloat(kGlossiness, 0.5f));
    for (size_t i = 0; i < f.size(); ++i) {
      const Fragment& fr = f[i];
      const Color albedo = SampleOrWhite(tex, fr.uv) * tint * fr.color;
      out[i] = light.Apply(albedo, fr.frontFacing ? fr.worldNormal : -fr.worldNormal, fr.worldPosition);
    }
  }
};

RenderState SpriteState() {
  RenderState s;
  s.renderQueue = RenderQueue::kTransparent;
  s.transparent = true;
  s.cull = CullMode::Off;
  s.depthWrite = false;
  return s;
}

class SpritesDefaultShader final : public Shader {
 public:
  SpritesDefaultShader() : Shader("Sprites/Default", SpriteState()) {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment&) const override {
    return SampleOrWhite(m.GetTexture(kMainTex), f.uv) * m.GetColor(kColor) * f.color;
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment&, Color* out) const override {
    const Texture* tex = m.GetTexture(kMainTex);
    const Color tint = m.GetColor(kColor);
    for (size_t i = 0; i < f.size(); ++i) out[i] = SampleOrWhite(tex, f[i].uv) * tint * f[i].color;
  }
};

RenderState SilhouetteState() {
  RenderState s;
  // Coverage is all that counts, whichever way a triangle faces.
  s.cull = CullMode::Off;
  return s;
}

class SilhouetteShader final : public Shader {
 public:
  SilhouetteShader() : Shader("Silhouette", SilhouetteState()) {}
  Color Shade(const Fragment&, const Material&, const LightingEnvironment&) const override {
    return Color::White();
  }
  void ShadeSpan(std::span<const Fragment> f, const Material&, const LightingEnvironment&, Color* out) const override {
    std::fill(out, out + f.size(), Color::White());
  }
};

}  // namespace

BlinnPhong::BlinnPhong(const LightingEnvironment& l, Color specColor, float glossiness)
    : m_Env(l),
      m_Lit(l.light.enabled),
      m_ToLight(FastNormalize(-l.light.direction)),
      m_Light(l.light.color * l.light.intensity),
      m_Spec(specColor * (l.light.color * l.light.intensity)),
      m_Shininess(FastExp2(10.0f * std::clamp(glossiness, 0.0f, 1.0f) + 1.0f)),
      m_HalfOrtho(FastNormalize(m_ToLight - l.cameraForward)) {}

std::vector<std::shared_ptr<const Shader>> CreateBuiltinShaders() {
  return {std::make_shared<UnlitColorShader>(), std::make_shared<UnlitTextureShader>(),
          std::make_shared<StandardShader>(), std::make_shared<SpritesDefaultShader>(),
          std::make_shared<SilhouetteShader>()};
}

}  // namespace engine
