#include "engine/render/BuiltinShaders.h"

#include <cmath>

#include "engine/render/Material.h"

namespace engine {
namespace {

const int kColor = PropertyToID("_Color");
const int kMainTex = PropertyToID("_MainTex");
const int kGlossiness = PropertyToID("_Glossiness");
const int kSpecColor = PropertyToID("_SpecColor");

Color SampleOrWhite(const Material& m, int id, Vector2 uv) {
  const Texture* t = m.GetTexture(id);
  return t ? t->Sample(uv) : Color::White();
}

class UnlitColorShader final : public Shader {
 public:
  UnlitColorShader() : Shader("Unlit/Color") {}
  Color Shade(const Fragment&, const Material& m, const LightingEnvironment&) const override {
    return m.GetColor(kColor);
  }
};

class UnlitTextureShader final : public Shader {
 public:
  UnlitTextureShader() : Shader("Unlit/Texture") {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment&) const override {
    return SampleOrWhite(m, kMainTex, f.uv) * m.GetColor(kColor);
  }
};

class StandardShader final : public Shader {
 public:
  StandardShader() : Shader("Standard") {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment& l) const override {
    Color albedo = SampleOrWhite(m, kMainTex, f.uv) * m.GetColor(kColor) * f.color;
    Vector3 n = f.frontFacing ? f.worldNormal : -f.worldNormal;
    return LitSurface(albedo, n, f.worldPosition, l, m.GetColor(kSpecColor, {0.2f, 0.2f, 0.2f, 1}),
                      m.GetFloat(kGlossiness, 0.5f));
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
    return SampleOrWhite(m, kMainTex, f.uv) * m.GetColor(kColor) * f.color;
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
};

}  // namespace

Color LitSurface(Color albedo, Vector3 normal, Vector3 worldPosition, const LightingEnvironment& l, Color specColor,
                 float glossiness) {
  Color lit = l.ambient;
  if (l.light.enabled) {
    Vector3 n = normal.Normalized();
    Vector3 toLight = (-l.light.direction).Normalized();
    float ndl = Vector3::Dot(n, toLight);
    if (ndl > 0) {
      Color light = l.light.color * l.light.intensity;
      lit = lit + light * ndl;
      Vector3 h = (toLight + l.ViewDirection(worldPosition)).Normalized();
      float ndh = Vector3::Dot(n, h);
      if (ndh > 0) {
        float shininess = std::exp2(10.0f * std::clamp(glossiness, 0.0f, 1.0f) + 1.0f);
        float spec = std::exp2(shininess * std::log2(ndh));
        Color s = specColor * light * spec;
        return {albedo.r * lit.r + s.r, albedo.g * lit.g + s.g, albedo.b * lit.b + s.b, albedo.a};
      }
    }
  }
  return {albedo.r * lit.r, albedo.g * lit.g, albedo.b * lit.b, albedo.a};
}

std::vector<std::shared_ptr<const Shader>> CreateBuiltinShaders() {
  return {std::make_shared<UnlitColorShader>(), std::make_shared<UnlitTextureShader>(),
          std::make_shared<StandardShader>(), std::make_shared<SpritesDefaultShader>(),
          std::make_shared<SilhouetteShader>()};
}

}  // namespace engine
