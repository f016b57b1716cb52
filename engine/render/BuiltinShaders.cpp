/*
 * Computes pixel colours for the stock shaders, and the directional light that one of them
 * applies. A colour starts as a texture sample, or white without a texture, times the material's
 * tint; Standard and Sprites/Default also multiply in the fragment's own colour. Standard then
 * uses that product as the albedo for a BlinnPhong built once per run from the lighting and the
 * material. A shader can have a one-pixel, a span and a batch form, which have to agree, so a
 * change to one formula must be carried into its siblings. The classes add no fields of their own:
 * whatever varies per draw comes in as an argument.
 */
#include "engine/render/BuiltinShaders.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FastMath.h"
#include "engine/render/LightingSimd.h"
#include "engine/render/Material.h"
#include "engine/render/Simd.h"
#include "engine/render/TextureSimd.h"

namespace engine {
namespace {

// The property ids are resolved once, at static initialisation, so shading looks properties up by
// integer and not by string.
const int kColor = PropertyToID("_Color");
const int kMainTex = PropertyToID("_MainTex");
const int kGlossiness = PropertyToID("_Glossiness");
const int kSpecColor = PropertyToID("_SpecColor");
constexpr Color kDefaultSpec{0.2f, 0.2f, 0.2f, 1};

// White is the neutral factor: with no texture a tint of 0.2 stays 1 * 0.2 = 0.2, so callers need
// no separate untextured path.
Color SampleOrWhite(const Texture* t, Vector2 uv) { return t ? t->Sample(uv) : Color::White(); }

class UnlitColorShader final : public Shader {
 public:
  UnlitColorShader() : Shader("Unlit/Color") {}
  bool UsesVaryings() const override { return false; }
  Color Shade(const Fragment&, const Material& m, const LightingEnvironment&) const override {
    return m.GetColor(kColor);
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment&,
                 Color* out) const override {
    // The span only supplies the pixel count here; one material lookup serves the whole run.
    std::fill(out, out + f.size(), m.GetColor(kColor));
  }
};

// Unlike Sprites/Default, this leaves the fragment's own colour out of the product.
class UnlitTextureShader final : public Shader {
 public:
  UnlitTextureShader() : Shader("Unlit/Texture") {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment&) const override {
    return SampleOrWhite(m.GetTexture(kMainTex), f.uv) * m.GetColor(kColor);
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment&,
                 Color* out) const override {
    // Texture and tint are fetched once before the loop because they are the same for every
    // fragment of the span.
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
    // A span of one keeps the single-pixel result on the same arithmetic as the run.
    ShadeSpan({&f, 1}, m, l, &c);
    return c;
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment& l,
                 Color* out) const override {
    const Texture* tex = m.GetTexture(kMainTex);
    const Color tint = m.GetColor(kColor);
    // `out` holds the unlit albedo first; ApplySpan below then reads it and overwrites it in
    // place.
    for (size_t i = 0; i < f.size(); ++i) out[i] = SampleOrWhite(tex, f[i].uv) * tint * f[i].color;
    const BlinnPhong light(l, m.GetColor(kSpecColor, kDefaultSpec), m.GetFloat(kGlossiness, 0.5f));
    light.ApplySpan(f, out, out);
  }
  // uv only matters to a texture, normals to the light, and positions to the highlight
  // under a perspective camera.
  uint32_t ValuesRead(const Material& m, const LightingEnvironment& l) const override {
    uint32_t values = FragmentValue::kColor;
    if (m.GetTexture(kMainTex)) values |= FragmentValue::kUV;
    // Must cover whatever the lighting uses. With the light off only ambient remains, so normals
    // and positions have no effect; an orthographic camera uses one fixed half vector, so
    // positions drop out.
    if (l.light.enabled) values |= FragmentValue::kNormal | (l.orthographic ? 0u : FragmentValue::kPosition);
    return values;
  }
  // The same as ShadeSpan, reading the batch's arrays directly.
  void ShadeBatch(const FragmentBatch& f, const Material& m, const LightingEnvironment& l,
                  ColorBatch& out) const override {
    SampleTimesColorBatch(m.GetTexture(kMainTex), m.GetColor(kColor), f, out);
    const BlinnPhong light(l, m.GetColor(kSpecColor, kDefaultSpec), m.GetFloat(kGlossiness, 0.5f));
    light.ApplyBatch(f, out);
  }
};

RenderState SpriteState() {
  RenderState s;
  s.renderQueue = RenderQueue::kTransparent;
  s.transparent = true;
  s.cull = CullMode::Off;
  // Without depth writes, the see-through parts of a sprite cannot hide what is drawn behind it
  // later.
  s.depthWrite = false;
  return s;
}

class SpritesDefaultShader final : public Shader {
 public:
  SpritesDefaultShader() : Shader("Sprites/Default", SpriteState()) {}
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment&) const override {
    return SampleOrWhite(m.GetTexture(kMainTex), f.uv) * m.GetColor(kColor) * f.color;
  }
  void ShadeSpan(std::span<const Fragment> f, const Material& m, const LightingEnvironment&,
                 Color* out) const override {
    const Texture* tex = m.GetTexture(kMainTex);
    const Color tint = m.GetColor(kColor);
    for (size_t i = 0; i < f.size(); ++i) out[i] = SampleOrWhite(tex, f[i].uv) * tint * f[i].color;
  }
  // Asks for uv even when the material has no texture, where Standard would leave it out.
  uint32_t ValuesRead(const Material&, const LightingEnvironment&) const override {
    return FragmentValue::kColor | FragmentValue::kUV;
  }
  // The same as ShadeSpan, the texture sampled a vector of pixels at a time.
  void ShadeBatch(const FragmentBatch& f, const Material& m, const LightingEnvironment&,
                  ColorBatch& out) const override {
    SampleTimesColorBatch(m.GetTexture(kMainTex), m.GetColor(kColor), f, out);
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
  bool UsesVaryings() const override { return false; }
  Color Shade(const Fragment&, const Material&, const LightingEnvironment&) const override { return Color::White(); }
  void ShadeSpan(std::span<const Fragment> f, const Material&, const LightingEnvironment&, Color* out) const override {
    std::fill(out, out + f.size(), Color::White());
  }
  void ShadeBatch(const FragmentBatch& f, const Material&, const LightingEnvironment&, ColorBatch& out) const override {
    // A batch keeps its channels in separate arrays, so white is written as four fills.
    std::fill(out.r, out.r + f.count, 1.0f);
    std::fill(out.g, out.g + f.count, 1.0f);
    std::fill(out.b, out.b + f.count, 1.0f);
    std::fill(out.a, out.a + f.count, 1.0f);
  }
};

}  // namespace

BlinnPhong::BlinnPhong(const LightingEnvironment& l, Color specColor, float glossiness) {
  m_Terms.lit = l.light.enabled;
  m_Terms.orthographic = l.orthographic;
  // The light's direction is the way it travels; negated, it points from the surface to the light.
  m_Terms.toLight = FastNormalize(-l.light.direction);
  // The half vector is L + V. Under an orthographic camera V is -cameraForward at every pixel, so
  // one value serves the whole run.
  m_Terms.halfOrtho = FastNormalize(m_Terms.toLight - l.cameraForward);
  m_Terms.cameraPosition = l.cameraPosition;
  m_Terms.ambient = l.ambient;
  m_Terms.light = l.light.color * l.light.intensity;
  m_Terms.spec = specColor * (l.light.color * l.light.intensity);
  // The exponent is 2^(10g + 1): glossiness 0 gives about 2, 0.5 about 64 and 1 about 2048. The
  // clamp keeps it in that range.
  m_Terms.shininess = FastExp2(10.0f * std::clamp(glossiness, 0.0f, 1.0f) + 1.0f);
}

// Works in steps of four: `load` must fill all four lanes even at the tail, while `store` is
// called only for real fragments. With n = 6 the second step starts at 4 and stores two.
template <class Load, class Store>
void BlinnPhong::ApplyLanes(size_t n, Load&& load, Store&& store) const {
  using namespace simd;
  const BlinnPhongTerms& t = m_Terms;
  const Color amb = t.ambient;
  const f32x4 lx = Splat(t.toLight.x), ly = Splat(t.toLight.y), lz = Splat(t.toLight.z);
  const f32x4 zero = Splat(0.0f), tiny = Splat(1e-30f), shin = Splat(t.shininess);
  for (size_t base = 0; base < n; base += 4) {
    f32x4 nx, ny, nz, px, py, pz;
    load(base, nx, ny, nz, px, py, pz);
    f32x4 diffuse = zero, spec = zero;
    if (t.lit) {
      // Lengths are folded into the dot products so that only two divisions remain.
      const f32x4 n2 = nx * nx + ny * ny + nz * nz;
      const f32x4 nlen = Sqrt(n2);
      // Dividing by the length means normals need not be unit: (0, 0, 2) against L = (0, 0, 1)
      // gives 2 / 2 = 1. The division runs in every lane, so Select throws away the 0 / 0 of a
      // zero normal.
      const f32x4 ndl = Select(n2 > tiny, (nx * lx + ny * ly + nz * lz) / nlen, zero);
      f32x4 hx, hy, hz;
      if (t.orthographic) {
        hx = Splat(t.halfOrtho.x), hy = Splat(t.halfOrtho.y), hz = Splat(t.halfOrtho.z);
      } else {
        // |v| * (L + v / |v|): the half vector's direction without normalising v.
        const f32x4 vx = Splat(t.cameraPosition.x) - px, vy = Splat(t.cameraPosition.y) - py,
                    vz = Splat(t.cameraPosition.z) - pz;
        const f32x4 vlen = Sqrt(vx * vx + vy * vy + vz * vz);
        hx = lx * vlen + vx, hy = ly * vlen + vy, hz = lz * vlen + vz;
      }
      const f32x4 h2 = hx * hx + hy * hy + hz * hz;
      // Both squared lengths go under one root, which also cancels the |v| scale left in h. A zero
      // normal or a fragment at the camera's position makes this 0, and the guard below then gives
      // no highlight.
      const f32x4 nh2 = n2 * h2;
      const f32x4 ndh = Select(nh2 > tiny, Max((nx * hx + ny * hy + nz * hz) / Sqrt(nh2), zero), zero);
      // Schlick's stand-in for pow(n.h, shininess): one division instead of exp and log.
      const f32x4 lobe = ndh / (shin - shin * ndh + ndh);
      // A surface turned from the light gets no highlight either, even where n.h is above 0.
      const i32x4 facing = ndl > zero;
      diffuse = Select(facing, ndl, zero);
      spec = Select(facing, lobe, zero);
    }
    const size_t count = std::min<size_t>(4, n - base);
    for (size_t k = 0; k < count; ++k) {
      const float d = diffuse[k], sp = spec[k];
      // Ambient and diffuse scale the albedo, the highlight is added on top, and alpha passes
      // through. Albedo 0.5, ambient 0.2, light 1, d 0.6, spec 0.2 and sp 0.5 give 0.5 * 0.8 + 0.1
      // = 0.5. Nothing is clamped here, so bright results may exceed 1.
      store(base + k, [&](Color a) {
        return Color{a.r * (amb.r + t.light.r * d) + t.spec.r * sp, a.g * (amb.g + t.light.g * d) + t.spec.g * sp,
                     a.b * (amb.b + t.light.b * d) + t.spec.b * sp, a.a};
      });
    }
  }
}

void BlinnPhong::ApplySpan(std::span<const Fragment> fragments, const Color* albedo, Color* out) const {
  const size_t n = fragments.size();
  ApplyLanes(
      n,
      [&](size_t base, simd::f32x4& nx, simd::f32x4& ny, simd::f32x4& nz, simd::f32x4& px, simd::f32x4& py,
          simd::f32x4& pz) {
        // Gather four fragments; a short tail repeats its last one.
        for (int k = 0; k < 4; ++k) {
          // With n = 6 and base = 4 the lanes read fragments 4, 5, 5, 5. An empty span never gets
          // here, so n - 1 cannot wrap.
          const Fragment& f = fragments[std::min(base + k, n - 1)];
          const float s = f.frontFacing ? 1.0f : -1.0f;
          nx[k] = f.worldNormal.x * s, ny[k] = f.worldNormal.y * s, nz[k] = f.worldNormal.z * s;
          px[k] = f.worldPosition.x, py[k] = f.worldPosition.y, pz[k] = f.worldPosition.z;
        }
      },
      [&](size_t i, auto&& light) { out[i] = light(albedo[i]); });
}

void BlinnPhong::ApplyBatch(const FragmentBatch& batch, ColorBatch& inOut) const { LightBatch(m_Terms, batch, inOut); }

// Each call builds a fresh set of instances.
std::vector<std::shared_ptr<const Shader>> CreateBuiltinShaders() {
  return {std::make_shared<UnlitColorShader>(), std::make_shared<UnlitTextureShader>(),
          std::make_shared<StandardShader>(), std::make_shared<SpritesDefaultShader>(),
          std::make_shared<SilhouetteShader>()};
}

}  // namespace engine
