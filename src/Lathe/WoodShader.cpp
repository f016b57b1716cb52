#include "Lathe/WoodShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/FastMath.h"
#include "engine/render/Material.h"

namespace WoodShaderProps {
const int Color = engine::PropertyToID("_Color");
const int UseGradient = engine::PropertyToID("_UseGradient");
const int GradientTex = engine::PropertyToID("_GradientTex");
const int MaxRadius = engine::PropertyToID("_MaxRadius");
const int GradientWeight = engine::PropertyToID("_GradientWeight");
const int GrainColor = engine::PropertyToID("_GrainColor");
const int RingFrequency = engine::PropertyToID("_RingFrequency");
const int RingStrength = engine::PropertyToID("_RingStrength");
const int StreakStrength = engine::PropertyToID("_StreakStrength");
const int LineStrength = engine::PropertyToID("_LineStrength");
const int Glossiness = engine::PropertyToID("_Glossiness");
const int SpecColor = engine::PropertyToID("_SpecColor");
const int UsePaint = engine::PropertyToID("_UsePaint");
const int VarnishMap = engine::PropertyToID("_VarnishMap");
const int PaintGlossiness = engine::PropertyToID("_PaintGlossiness");
const int PaintTreshold = engine::PropertyToID("_PaintTreshold");
const int RightDirection = engine::PropertyToID("_RightDirection");
const int VarnishMask = engine::PropertyToID("_VarnishMask");
const int StencilMap = engine::PropertyToID("_StencilMap");
const int PaintMask = engine::PropertyToID("_PaintMask");
}  // namespace WoodShaderProps

namespace {
namespace P = WoodShaderProps;
using engine::Color;
using engine::Vector3;

// Fibre cells around the piece; a whole number so the pattern closes at the uv seam.
constexpr int kFibresAround = 331;

inline float Hash01(uint32_t i) {
  i *= 0x27d4eb2du;
  i ^= i >> 15;
  i *= 0x2c1b3c6du;
  i ^= i >> 12;
  return static_cast<float>(i & 0xffffffu) * (1.0f / 16777216.0f);
}

// Smooth 1D value noise in [0, 1].
inline float Noise(float x) {
  const int i = engine::FloorToInt(x);
  float f = x - static_cast<float>(i);
  f = f * f * (3.0f - 2.0f * f);
  const float a = Hash01(static_cast<uint32_t>(i)), b = Hash01(static_cast<uint32_t>(i + 1));
  return a + (b - a) * f;
}

// The same, repeating every `period` cells.
inline float PeriodicNoise(float x, int period) {
  int i = engine::FloorToInt(x);
  float f = x - static_cast<float>(i);
  f = f * f * (3.0f - 2.0f * f);
  i %= period;
  if (i < 0) i += period;
  const int j = i + 1 == period ? 0 : i + 1;
  const float a = Hash01(static_cast<uint32_t>(i) + 7919u), b = Hash01(static_cast<uint32_t>(j) + 7919u);
  return a + (b - a) * f;
}

inline float Shininess(float glossiness) { return engine::FastExp2(10.0f * std::clamp(glossiness, 0.0f, 1.0f) + 1.0f); }

// Schlick's stand-in for pow(n.h, s): one division instead of exp and log.
inline float Lobe(float ndh, float s) { return ndh / (s - s * ndh + ndh); }

int IntOrFloat(const engine::Material& m, int id) {
  if (m.HasInt(id)) return m.GetInt(id);
  return m.GetFloat(id) >= 0.5f ? 1 : 0;
}

float MaskAlpha(const engine::Texture* t, engine::Vector2 uv) { return t ? t->Sample(uv).a : 1.0f; }

// Everything a run of fragments shares, read from the material once per run.
struct WoodParams {
  Color color, grain, spec;
  const engine::Texture* gradient = nullptr;
  float invMaxRadius = 2.0f, gradientWeight = 0.5f;
  float ringFrequency = 24.0f, ringStrength = 0.6f, streak = 0.12f, lines = 0.03f;
  float shininess = 1.0f;
  const engine::Texture* paint = nullptr;
  const engine::Texture* masks[3] = {nullptr, nullptr, nullptr};
  float paintShininess = 1.0f;

  explicit WoodParams(const engine::Material& m) {
    color = m.GetColor(P::Color);
    grain = m.GetColor(P::GrainColor, {0.75f, 0.62f, 0.5f, 1});
    spec = m.GetColor(P::SpecColor, {0.12f, 0.12f, 0.12f, 1});
    if (IntOrFloat(m, P::UseGradient)) gradient = m.GetTexture(P::GradientTex);
    const float maxRadius = m.GetFloat(P::MaxRadius, 0.5f);
    invMaxRadius = maxRadius > 1e-6f ? 1.0f / maxRadius : 0.0f;
    gradientWeight = std::clamp(m.GetFloat(P::GradientWeight, 0.5f), 0.0f, 1.0f);
    ringFrequency = m.GetFloat(P::RingFrequency, 24.0f);
    ringStrength = std::clamp(m.GetFloat(P::RingStrength, 0.6f), 0.0f, 1.0f);
    streak = m.GetFloat(P::StreakStrength, 0.12f);
    lines = m.GetFloat(P::LineStrength, 0.03f);
    shininess = Shininess(m.GetFloat(P::Glossiness, 0.3f));
    if (IntOrFloat(m, P::UsePaint)) {
      paint = m.GetTexture(P::VarnishMap);
      masks[0] = m.GetTexture(P::VarnishMask);
      masks[1] = m.GetTexture(P::StencilMap);
      masks[2] = m.GetTexture(P::PaintMask);
      paintShininess = Shininess(m.GetFloat(P::PaintGlossiness, 0.2f));
    }
  }
};

// Highlight strength where the canvas is painted: a glossy coat over the wood.
constexpr float kPaintSpecular = 0.35f;

class WoodShaderImpl final : public engine::Shader {
 public:
  WoodShaderImpl() : Shader(WoodShader::kName) {}

  // The object-space position rides in the vertex colour: the rings must not move when
  // the piece spins or travels, and the fragment stage only sees world space otherwise.
  void Vertex(const engine::VertexInput& in, const engine::ObjectTransforms& t, const engine::Material& m,
              engine::VertexOutput& out) const override {
    Shader::Vertex(in, t, m, out);
    out.color = {in.position.x, in.position.y, in.position.z, 1.0f};
  }

  Color Shade(const engine::Fragment& f, const engine::Material& m, const engine::LightingEnvironment& l) const override {
    Color c;
    ShadeSpan({&f, 1}, m, l, &c);
    return c;
  }

  void ShadeSpan(std::span<const engine::Fragment> frags, const engine::Material& m,
                 const engine::LightingEnvironment& l, Color* out) const override {
    const WoodParams p(m);
    const bool lit = l.light.enabled;
    const Vector3 toLight = engine::FastNormalize(-l.light.direction);
    const Color light = l.light.color * l.light.intensity;
    const Vector3 halfOrtho = engine::FastNormalize(toLight - l.cameraForward);
    const Color spec = p.spec * light;
    const Color paintSpec = light * kPaintSpecular;
    for (size_t i = 0; i < frags.size(); ++i) {
      const engine::Fragment& fr = frags[i];
      const float ox = fr.color.r, oy = fr.color.g, oz = fr.color.b;
      const float radius = std::sqrt(ox * ox + oz * oz);

      // Rings wander a little along the piece, as a real log's do.
      const float wobble = Noise(oy * 4.0f) * 1.6f + Noise(oy * 17.0f + 31.0f) * 0.3f;
      const float ring = radius * p.ringFrequency + wobble;
      const float t = ring - static_cast<float>(engine::FloorToInt(ring));
      // Early wood pale, darkening slowly into the late wood, then a sharp edge.
      const float lateT = t > 0.55f ? (t - 0.55f) * (1.0f / 0.45f) : 0.0f;
      const float late = lateT * lateT * p.ringStrength;
      const float fibre = PeriodicNoise(fr.uv.x * kFibresAround + Noise(oy * 3.0f) * 3.0f, kFibresAround) - 0.5f;
      const float mark = Noise(oy * 900.0f) - 0.5f;
      const float texture = 1.0f + 2.0f * (fibre * p.streak + mark * p.lines);

      Color base = p.color;
      if (p.gradient) base = base + (p.gradient->Sample(radius * p.invMaxRadius, 0.5f) - base) * p.gradientWeight;
      const float kr = (1.0f - late) + p.grain.r * late, kg = (1.0f - late) + p.grain.g * late,
                  kb = (1.0f - late) + p.grain.b * late;
      Color albedo{base.r * kr * texture, base.g * kg * texture, base.b * kb * texture, base.a};

      float ndl = 0.0f, ndh = 0.0f;
      if (lit) {
        const Vector3 n = engine::FastNormalize(fr.frontFacing ? fr.worldNormal : -fr.worldNormal);
        ndl = Vector3::Dot(n, toLight);
        if (ndl > 0.0f) {
          const Vector3 h = l.orthographic
                                ? halfOrtho
                                : engine::FastNormalize(toLight + engine::FastNormalize(l.cameraPosition - fr.worldPosition));
          ndh = std::max(Vector3::Dot(n, h), 0.0f);
        } else {
          ndl = 0.0f;
        }
      }
      float woodLobe = ndl > 0.0f ? Lobe(ndh, p.shininess) : 0.0f;
      Color highlight = spec * woodLobe;
      if (p.paint) {
        const Color pc = p.paint->Sample(fr.uv);
        const float a = std::clamp(pc.a * MaskAlpha(p.masks[0], fr.uv) * MaskAlpha(p.masks[1], fr.uv) *
                                       MaskAlpha(p.masks[2], fr.uv),
                                   0.0f, 1.0f);
        albedo = {albedo.r + (pc.r - albedo.r) * a, albedo.g + (pc.g - albedo.g) * a,
                  albedo.b + (pc.b - albedo.b) * a, albedo.a};
        const Color coat = paintSpec * (ndl > 0.0f ? Lobe(ndh, p.paintShininess) : 0.0f);
        highlight = highlight + (coat - highlight) * a;
      }
      const Color diffuse = l.ambient + light * ndl;
      out[i] = {albedo.r * diffuse.r + highlight.r, albedo.g * diffuse.g + highlight.g,
                albedo.b * diffuse.b + highlight.b, albedo.a};
    }
  }
};

}  // namespace

namespace WoodShader {
std::shared_ptr<const engine::Shader> Get() {
  static const std::shared_ptr<const engine::Shader> shader = [] {
    auto s = std::make_shared<WoodShaderImpl>();
    engine::Shader::Register(s);
    return s;
  }();
  return shader;
}
}  // namespace WoodShader
