#include "Lathe/WoodShader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "Finishing/TextureMapping.h"
#include "Lathe/WoodShaderSimd.h"
#include "engine/render/FastMath.h"
#include "engine/render/Material.h"

namespace WoodShaderProps {
namespace {
// Each name has one type on every material; the switches are ints.
int Declare(const std::string& name, engine::PropertyType type) {
  return engine::Material::DeclareProperty(name, type);
}
}  // namespace
const int Color = Declare("_Color", engine::PropertyType::Color);
const int UseGradient = Declare("_UseGradient", engine::PropertyType::Int);
const std::array<int, kGradientSamples> GradientSamples = [] {
  std::array<int, kGradientSamples> ids{};
  for (int i = 0; i < kGradientSamples; ++i)
    ids[static_cast<size_t>(i)] = Declare("_WoodGradient" + std::to_string(i), engine::PropertyType::Vector);
  return ids;
}();
const int MaxRadius = Declare("_MaxRadius", engine::PropertyType::Float);
const int GradientWeight = Declare("_GradientWeight", engine::PropertyType::Float);
const int GrainColor = Declare("_GrainColor", engine::PropertyType::Color);
const int RingFrequency = Declare("_RingFrequency", engine::PropertyType::Float);
const int RingStrength = Declare("_RingStrength", engine::PropertyType::Float);
const int StreakStrength = Declare("_StreakStrength", engine::PropertyType::Float);
const int LineStrength = Declare("_LineStrength", engine::PropertyType::Float);
const int Glossiness = Declare("_Glossiness", engine::PropertyType::Float);
const int SpecColor = Declare("_SpecColor", engine::PropertyType::Color);
const int UsePaint = Declare("_UsePaint", engine::PropertyType::Int);
const int VarnishMap = Declare("_VarnishMap", engine::PropertyType::Texture);
const int PaintGlossiness = Declare("_PaintGlossiness", engine::PropertyType::Float);
const int PaintTreshold = Declare("_PaintTreshold", engine::PropertyType::Float);
const int RightDirection = Declare("_RightDirection", engine::PropertyType::Int);
const int VarnishMask = Declare("_VarnishMask", engine::PropertyType::Texture);
const int StencilMap = Declare("_StencilMap", engine::PropertyType::Texture);
const int PaintMask = Declare("_PaintMask", engine::PropertyType::Texture);
const int Roundness = Declare("_Roundness", engine::PropertyType::Float);
const int StencilMapST = Declare("_StencilMap_ST", engine::PropertyType::Vector);
const int StencilTreshold = Declare("_StencilTreshold", engine::PropertyType::Float);
const int Clamp = Declare("_Clamp", engine::PropertyType::Vector);
}  // namespace WoodShaderProps

namespace {
namespace P = WoodShaderProps;
using engine::Color;
using engine::Vector3;

inline float Hash01(uint32_t i) {
  i *= 0x27d4eb2du;
  i ^= i >> 15;
  i *= 0x2c1b3c6du;
  i ^= i >> 12;
  return static_cast<float>(i & 0xffffffu) * (1.0f / 16777216.0f);
}

// Smooth 1D value noise in [0, 1], for the per-vertex terms.
inline float Noise(float x) {
  const int i = engine::FloorToInt(x);
  float f = x - static_cast<float>(i);
  f = f * f * (3.0f - 2.0f * f);
  const float a = Hash01(static_cast<uint32_t>(i)), b = Hash01(static_cast<uint32_t>(i + 1));
  return a + (b - a) * f;
}

// Per-pixel noise reads a table that repeats every N cells (one extra entry closes the
// loop, so no wrap test per pixel). Cheaper than hashing twice per pixel.
template <int N>
struct NoiseTable {
  std::array<float, N + 1> v;
  explicit NoiseTable(uint32_t salt) {
    for (int i = 0; i < N; ++i) v[static_cast<size_t>(i)] = Hash01(static_cast<uint32_t>(i) * 2654435761u + salt);
    v[N] = v[0];
  }
  float operator()(float x) const {
    if (!(x > -1e6f && x < 1e6f)) x = 0;  // garbage coordinates read the first cell
    int i = engine::FloorToInt(x);
    float f = x - static_cast<float>(i);
    f = f * f * (3.0f - 2.0f * f);
    if (i < 0 || i >= N) i = ((i % N) + N) % N;
    return v[static_cast<size_t>(i)] + (v[static_cast<size_t>(i) + 1] - v[static_cast<size_t>(i)]) * f;
  }
};

// Fibre cells around the piece; a whole number so the pattern closes at the uv seam.
constexpr int kFibresAround = 331;
const NoiseTable<kFibresAround> kFibres(7919u);
// Tool marks along the axis: 900 per unit, repeating beyond the piece's length.
constexpr float kMarksPerUnit = 900.0f;
const NoiseTable<1024> kMarks(104729u);

// Along the axis the rings wander a little, as a real log's do; slowly enough to be
// worked out per vertex.
inline float RingWobble(float y) { return Noise(y * 4.0f) * 1.6f + Noise(y * 17.0f + 31.0f) * 0.3f; }
// The fibres follow the rings' wander a little, so they are not ruled lines.
constexpr float kFibreDrift = 1.5f;

inline float Shininess(float glossiness) { return engine::FastExp2(10.0f * std::clamp(glossiness, 0.0f, 1.0f) + 1.0f); }

// Schlick's stand-in for pow(n.h, s): one division instead of exp and log.
inline float Lobe(float ndh, float s) { return ndh / (s - s * ndh + ndh); }

bool Switch(const engine::Material& m, int id) { return m.GetInt(id) != 0; }

float MaskAlpha(const engine::Texture* t, engine::Vector2 uv) { return t ? t->Sample(uv).a : 1.0f; }

// The stencil design once the reveal has laid it on: where the reveal has reached
// (RevealOrder(u) < threshold), over the thick span of the piece.
struct StencilDesignLayer {
  const engine::Texture* texture = nullptr;
  engine::Vector4 mapping{1, 1, 0, 0};
  float threshold = 0, lo = 0, hi = 1;
};

// Straight-alpha `top` over `under`.
Color Over(Color top, Color under) {
  const float ua = under.a * (1 - top.a), a = top.a + ua;
  if (a <= 1e-5f) return Color::Clear();
  const float k = 1 / a;
  return {(top.r * top.a + under.r * ua) * k, (top.g * top.a + under.g * ua) * k, (top.b * top.a + under.b * ua) * k,
          a};
}

// The paint over the wood at uv: the canvas, kept inside the current zone (_StencilMap)
// and by _PaintMask, laid over the baked paint of the finished zones (_VarnishMask), and
// the stencil design over all of it once revealed. Straight alpha.
// Paint shows only around from the reveal threshold on (u >= _PaintTreshold).
Color PaintAt(const engine::Texture* canvas, const engine::Texture* const masks[3], const StencilDesignLayer& design,
              engine::Vector2 uv, float threshold) {
  Color pc = Color::Clear();
  if (uv.x >= threshold) {
    // Outside the current zone the canvas does not show: it is not read there.
    if (const float zone = MaskAlpha(masks[1], uv); zone > 0) {
      pc = canvas->Sample(uv);
      pc.a = std::clamp(pc.a * zone * MaskAlpha(masks[2], uv), 0.0f, 1.0f);
    }
    if (masks[0]) {
      Color baked = masks[0]->Sample(uv);
      baked.a = std::clamp(baked.a, 0.0f, 1.0f);
      pc = Over(pc, baked);
    }
  }
  if (!design.texture || !(RevealOrder(uv.x) < design.threshold)) return pc;
  const DesignSample d = DesignUV(uv, design.mapping, design.lo, design.hi);
  if (!d.inside) return pc;
  Color art = design.texture->Sample(d.uv);
  art.a = std::clamp(art.a, 0.0f, 1.0f);
  return Over(art, pc);
}

// The colour and ring position of a point of the wood: what the vertex stage hands on.
// Its material reads cost more than the maths, so a run of vertices reads them once; and
// there are far fewer vertices than pixels (and the rasteriser shades a triangle's row,
// often a dozen pixels, per run).
struct WoodAtVertex {
  Color color;
  float ring;
};
class WoodByRadius {
 public:
  explicit WoodByRadius(const engine::Material& m)
      : m_Color(m.GetColor(P::Color)),
        m_RingFrequency(m.GetFloat(P::RingFrequency, 24.0f)),
        m_Gradient(Switch(m, P::UseGradient)) {
    if (!m_Gradient) return;
    m_MaxRadius = m.GetFloat(P::MaxRadius, 0.5f);
    const engine::Vector4 fallback{m_Color.r, m_Color.g, m_Color.b, m_Color.a};
    for (int i = 0; i < P::kGradientSamples; ++i)
      m_Samples[static_cast<size_t>(i)] = m.GetVector(P::GradientSamples[static_cast<size_t>(i)], fallback);
    m_Weight = std::clamp(m.GetFloat(P::GradientWeight, 0.5f), 0.0f, 1.0f);
  }

  // `wobble` is RingWobble(height).
  WoodAtVertex At(float radius, float wobble) const {
    WoodAtVertex out{m_Color, radius * m_RingFrequency + wobble};
    if (m_Gradient) {
      const float rel = m_MaxRadius > 1e-6f ? std::clamp(radius / m_MaxRadius, 0.0f, 1.0f) : 0.0f;
      const float x = rel * static_cast<float>(P::kGradientSamples - 1);
      const int i = std::min(static_cast<int>(x), P::kGradientSamples - 2);
      const float f = x - static_cast<float>(i);
      const engine::Vector4 a = m_Samples[static_cast<size_t>(i)], b = m_Samples[static_cast<size_t>(i) + 1];
      const Color g{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
      out.color = m_Color + (g - m_Color) * m_Weight;
    }
    return out;
  }

  // The same for the vector code.
  void Fill(WoodSimd::VertexParams& p) const {
    p.color[0] = m_Color.r, p.color[1] = m_Color.g, p.color[2] = m_Color.b, p.color[3] = m_Color.a;
    p.ringFrequency = m_RingFrequency;
    p.gradient = m_Gradient;
    p.maxRadius = m_MaxRadius, p.weight = m_Weight;
    for (int i = 0; i < P::kGradientSamples; ++i) {
      const engine::Vector4 s = m_Samples[static_cast<size_t>(i)];
      p.samples[0][i] = s.x, p.samples[1][i] = s.y, p.samples[2][i] = s.z;
    }
  }

 private:
  Color m_Color;
  float m_RingFrequency;
  bool m_Gradient;
  float m_MaxRadius = 0.5f, m_Weight = 0.5f;
  std::array<engine::Vector4, P::kGradientSamples> m_Samples{};
};

// Everything a run of fragments shares, read from the material once per run.
struct WoodParams {
  Color grain, spec;
  float ringStrength = 0.6f, streak = 0.12f, lines = 0.03f;
  float shininess = 1.0f;
  const engine::Texture* paint = nullptr;
  const engine::Texture* masks[3] = {nullptr, nullptr, nullptr};
  StencilDesignLayer design;
  float paintShininess = 1.0f;
  float paintThreshold = 0.0f;

  explicit WoodParams(const engine::Material& m) {
    grain = m.GetColor(P::GrainColor, {0.75f, 0.62f, 0.5f, 1});
    spec = m.GetColor(P::SpecColor, {0.12f, 0.12f, 0.12f, 1});
    ringStrength = std::clamp(m.GetFloat(P::RingStrength, 0.6f), 0.0f, 1.0f);
    streak = m.GetFloat(P::StreakStrength, 0.12f);
    lines = m.GetFloat(P::LineStrength, 0.03f);
    shininess = Shininess(m.GetFloat(P::Glossiness, 0.3f));
    if (Switch(m, P::UsePaint)) {
      paint = m.GetTexture(P::VarnishMap);
      masks[0] = m.GetTexture(P::VarnishMask);
      masks[1] = m.GetTexture(P::StencilMap);
      masks[2] = m.GetTexture(P::PaintMask);
      paintShininess = Shininess(m.GetFloat(P::PaintGlossiness, 0.2f));
      paintThreshold = m.GetFloat(P::PaintTreshold, 0.0f);
      // With a layout (_StencilMap_ST) _StencilMap holds the stencil design, no zone mask.
      if (m.HasVector(P::StencilMapST) && masks[1]) {
        design.texture = masks[1];
        masks[1] = nullptr;
        design.mapping = m.GetVector(P::StencilMapST);
        design.threshold = m.GetFloat(P::StencilTreshold, 0.0f);
        const engine::Vector4 span = m.GetVector(P::Clamp, {1, 0, 0, 0});
        design.hi = span.x, design.lo = span.y;
      }
    }
  }
};

// Highlight strength where the canvas is painted: a glossy coat over the wood.
constexpr float kPaintSpecular = 0.35f;

// A turned piece reads as round: light falls off towards the edges it turns away from
// the viewer at, and a soft sheen runs along its length where it faces the viewer. Both
// come from the direction round the axis at the vertex (not from the mesh normal), so
// they are smooth across rings whatever the cut profile does. The flat ends (normals
// along the axis) keep their end grain as it is.
constexpr float kEdgeShade = 0.58f;  // brightness where the surface turns edge-on
constexpr float kSheen = 0.22f;      // extra brightness along the line facing the viewer
// The direction the camera looks along: its depth row (orthographic) or w row.
Vector3 CameraForward(const engine::ObjectTransforms& t) {
  const engine::Matrix4x4& vp = t.viewProjection;
  Vector3 forward{vp.At(3, 0), vp.At(3, 1), vp.At(3, 2)};
  if (forward.SqrLength() < 1e-12f) forward = {vp.At(2, 0), vp.At(2, 1), vp.At(2, 2)};
  return engine::FastNormalize(forward);
}
// `forward` is CameraForward(t).
float Roundness(const engine::VertexInput& in, const engine::ObjectTransforms& t, Vector3 forward, float strength) {
  const Vector3 p = in.position;
  if (!(strength > 0)) return 1.0f;
  const float r2 = p.x * p.x + p.z * p.z;
  if (!(r2 > 1e-12f) || std::fabs(in.normal.y) > 0.7f * in.normal.Length()) return 1.0f;
  const float inv = 1.0f / std::sqrt(r2);
  const Vector3 radial = engine::FastNormalize(t.normalMatrix.MultiplyVector({p.x * inv, 0, p.z * inv}));
  const float facing = std::clamp(-Vector3::Dot(radial, forward), 0.0f, 1.0f);
  const float f2 = facing * facing, f4 = f2 * f2, f16 = f4 * f4 * f4 * f4;
  const float round = kEdgeShade + (1.0f - kEdgeShade) * std::sqrt(facing) + kSheen * f16;
  return 1.0f + (round - 1.0f) * std::min(strength, 1.0f);
}

// The mesh normal with small tilts along the axis taken out: a carved profile steps a
// little from ring to ring, and those tilts would light each ring as its own band. Tilts
// of a real shoulder or step stay, so those still read as edges.
Vector3 RoundedNormal(const engine::VertexInput& in) {
  const Vector3 n = in.normal;
  const float len = n.Length();
  if (!(len > 1e-12f)) return n;
  const float tilt = std::fabs(n.y) / len;
  constexpr float kKeepFrom = 0.3f, kKeepFull = 0.6f;
  float k = std::clamp((tilt - kKeepFrom) / (kKeepFull - kKeepFrom), 0.0f, 1.0f);
  k = k * k * (3.0f - 2.0f * k);
  return {n.x, n.y * k, n.z};
}

class WoodShaderImpl final : public engine::Shader {
 public:
  WoodShaderImpl() : Shader(WoodShader::kName) {}

 private:
  // What every vertex of a draw shares.
  struct RunConstants {
    WoodByRadius wood;
    Vector3 forward;
    float roundness;
    RunConstants(const engine::ObjectTransforms& t, const engine::Material& m)
        : wood(m), forward(CameraForward(t)), roundness(m.GetFloat(P::Roundness, 1.0f)) {}
  };

  void VertexOf(const engine::VertexInput& in, const engine::ObjectTransforms& t, const engine::Material& m,
                const RunConstants& run, float wobble, engine::VertexOutput& out) const {
    engine::VertexInput smoothed = in;
    smoothed.normal = RoundedNormal(in);
    Shader::Vertex(smoothed, t, m, out);
    const Vector3 p = in.position;
    const WoodAtVertex w = run.wood.At(std::sqrt(p.x * p.x + p.z * p.z), wobble);
    const float round = Roundness(in, t, run.forward, run.roundness);
    out.color = {w.color.r * round, w.color.g * round, w.color.b * round, w.ring};
  }

 public:
  // The wood's colour and ring position come from the object-space radius and height,
  // so the rings stay put when the piece spins or travels (the fragment stage only sees
  // world space), and ride to the pixels in the vertex colour. Interpolated between
  // vertices they follow the round surface rather than its facets.
  void Vertex(const engine::VertexInput& in, const engine::ObjectTransforms& t, const engine::Material& m,
              engine::VertexOutput& out) const override {
    const RunConstants run(t, m);
    VertexOf(in, t, m, run, RingWobble(in.position.y), out);
  }

  // The same as Vertex for each, the material and the camera read once, a vector of
  // vertices at a time; the vertices of a ring share a height, so its wander is worked out
  // once a ring.
  void Vertices(const engine::VertexStreams& in, int first, int count, const engine::ObjectTransforms& t,
                const engine::Material& m, engine::VertexOutput* out) const override {
    constexpr int kLanes = WoodSimd::kVertexLanes;
    const RunConstants run(t, m);
    WoodSimd::VertexParams p{};
    p.transforms = &t;
    run.wood.Fill(p);
    p.forward[0] = run.forward.x, p.forward[1] = run.forward.y, p.forward[2] = run.forward.z;
    p.roundness = run.roundness;
    // Zeroed once: lanes past a short last run are worked out too, and never read.
    WoodSimd::VertexLanes lanes{};
    WoodSimd::VertexResults res;
    float height = 0, wobble = RingWobble(0);
    for (int base = first; base < first + count; base += kLanes) {
      const int n = std::min(kLanes, first + count - base);
      for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(base + k);
        const Vector3 pos = in.positions[i], normal = in.normals.empty() ? Vector3{} : in.normals[i];
        lanes.px[k] = pos.x, lanes.py[k] = pos.y, lanes.pz[k] = pos.z;
        lanes.nx[k] = normal.x, lanes.ny[k] = normal.y, lanes.nz[k] = normal.z;
        if (!(pos.y == height)) height = pos.y, wobble = RingWobble(height);
        lanes.wobble[k] = wobble;
      }
      WoodSimd::ShadeVertices(p, lanes, n, res);
      for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(base + k);
        engine::VertexOutput& o = out[i];
        o.clipPosition = {res.clip[0][k], res.clip[1][k], res.clip[2][k], res.clip[3][k]};
        o.worldPosition = {res.world[0][k], res.world[1][k], res.world[2][k]};
        o.worldNormal = {res.normal[0][k], res.normal[1][k], res.normal[2][k]};
        o.uv = in.uvs.empty() ? engine::Vector2{} : in.uvs[i];
        o.color = {res.color[0][k], res.color[1][k], res.color[2][k], res.color[3][k]};
      }
    }
  }

  Color Shade(const engine::Fragment& f, const engine::Material& m,
              const engine::LightingEnvironment& l) const override {
    Color c;
    ShadeSpan({&f, 1}, m, l, &c);
    return c;
  }

  // ShadeBatch reads the vertex colour (the wood's colour and ring); u for the fibres and v
  // for the tool marks, both for the paint; the normal and position only where the light
  // needs them. A look without fibres or marks thus saves the fill a value per pixel.
  uint32_t ValuesRead(const engine::Material& m, const engine::LightingEnvironment& l) const override {
    namespace V = engine::FragmentValue;
    const WoodParams p(m);
    uint32_t values = V::kColor;
    if (p.paint || p.streak != 0.0f) values |= V::kU;
    if (p.paint || p.lines != 0.0f) values |= V::kV;
    if (l.light.enabled) values |= V::kNormal | (l.orthographic ? 0u : V::kPosition);
    return values;
  }

  // The same shading as ShadeSpan, several pixels at a time.
  void ShadeBatch(const engine::FragmentBatch& batch, const engine::Material& m, const engine::LightingEnvironment& l,
                  engine::ColorBatch& out) const override {
    ShadeWith(DrawConstants(m, l), batch, out);
  }

  // Nothing ShadeBatch reads from the material and the light changes within a draw.
  bool PrepareDraw(const engine::Material& m, const engine::LightingEnvironment& l,
                   engine::ShaderDrawState& state) const override {
    state.Emplace(DrawConstants(m, l));
    return true;
  }
  void ShadePrepared(const engine::FragmentBatch& batch, const engine::ShaderDrawState& state,
                     engine::ColorBatch& out) const override {
    ShadeWith(state.As<BatchConstants>(), batch, out);
  }

 private:
  // What the vector shading of every batch of a draw shares.
  struct BatchConstants {
    WoodSimd::Params params;
    WoodSimd::PaintSources paint;  // read when params.paint is set
  };

  static BatchConstants DrawConstants(const engine::Material& m, const engine::LightingEnvironment& l) {
    const WoodParams wp(m);
    BatchConstants c{};
    WoodSimd::Params& p = c.params;
    p.grain[0] = wp.grain.r, p.grain[1] = wp.grain.g, p.grain[2] = wp.grain.b;
    p.ringStrength = wp.ringStrength;
    p.streak = wp.streak;
    p.lines = wp.lines;
    p.fibres = wp.streak != 0.0f;
    p.marks = wp.lines != 0.0f;
    p.lit = l.light.enabled;
    p.orthographic = l.orthographic;
    const Vector3 toLight = engine::FastNormalize(-l.light.direction);
    const Vector3 halfOrtho = engine::FastNormalize(toLight - l.cameraForward);
    const Color light = l.light.color * l.light.intensity;
    const Color spec = wp.spec * light, paintSpec = light * kPaintSpecular;
    const float tl[3] = {toLight.x, toLight.y, toLight.z}, ho[3] = {halfOrtho.x, halfOrtho.y, halfOrtho.z};
    const float cam[3] = {l.cameraPosition.x, l.cameraPosition.y, l.cameraPosition.z};
    const float sp[3] = {spec.r, spec.g, spec.b}, ps[3] = {paintSpec.r, paintSpec.g, paintSpec.b};
    const float amb[3] = {l.ambient.r, l.ambient.g, l.ambient.b}, li[3] = {light.r, light.g, light.b};
    for (int k = 0; k < 3; ++k) {
      p.toLight[k] = tl[k], p.halfOrtho[k] = ho[k], p.cameraPosition[k] = cam[k];
      p.spec[k] = sp[k], p.paintSpec[k] = ps[k], p.ambient[k] = amb[k], p.light[k] = li[k];
    }
    p.shininess = wp.shininess;
    p.paintShininess = wp.paintShininess;
    p.fibreTable = kFibres.v.data();
    p.fibreCells = kFibresAround;
    p.markTable = kMarks.v.data();
    p.markCells = 1024;
    p.fibresAround = static_cast<float>(kFibresAround);
    p.marksPerUnit = kMarksPerUnit;
    p.fibreDrift = kFibreDrift;
    p.paint = wp.paint != nullptr;
    if (!p.paint) return c;
    WoodSimd::PaintSources& sources = c.paint;
    sources.canvas = wp.paint;
    sources.zone = wp.masks[1], sources.mask = wp.masks[2], sources.baked = wp.masks[0];
    sources.threshold = wp.paintThreshold;
    sources.design = wp.design.texture;
    sources.designMapping = wp.design.mapping;
    sources.designThreshold = wp.design.threshold;
    sources.designLo = wp.design.lo, sources.designHi = wp.design.hi;
    return c;
  }

  static void ShadeWith(const BatchConstants& c, const engine::FragmentBatch& batch, engine::ColorBatch& out) {
    if (!c.params.paint) {
      WoodSimd::Shade(c.params, batch, nullptr, out);
      return;
    }
    WoodSimd::PaintBatch paint;
    WoodSimd::SamplePaint(c.paint, batch, paint);
    WoodSimd::Shade(c.params, batch, &paint, out);
  }

 public:
  void ShadeSpan(std::span<const engine::Fragment> frags, const engine::Material& m,
                 const engine::LightingEnvironment& l, Color* out) const override {
    const WoodParams p(m);
    const bool lit = l.light.enabled;
    const Vector3 toLight = engine::FastNormalize(-l.light.direction);
    const Color light = l.light.color * l.light.intensity;
    const Vector3 halfOrtho = engine::FastNormalize(toLight - l.cameraForward);
    const Color spec = p.spec * light;
    const Color paintSpec = light * kPaintSpecular;
    const bool fibres = p.streak != 0.0f, marks = p.lines != 0.0f;
    for (size_t i = 0; i < frags.size(); ++i) {
      const engine::Fragment& fr = frags[i];
      const float ring = fr.color.a;
      const float t = ring - static_cast<float>(engine::FloorToInt(ring));
      // Early wood pale, darkening slowly into the late wood, then a sharp edge.
      const float lateT = t > 0.55f ? (t - 0.55f) * (1.0f / 0.45f) : 0.0f;
      const float late = lateT * lateT * p.ringStrength;
      float texture = 1.0f;
      if (fibres) texture += 2.0f * p.streak * (kFibres(fr.uv.x * kFibresAround + ring * kFibreDrift) - 0.5f);
      // v runs along the axis on a turned mesh.
      if (marks) texture += 2.0f * p.lines * (kMarks(fr.uv.y * kMarksPerUnit) - 0.5f);

      const float kr = (1.0f - late) + p.grain.r * late, kg = (1.0f - late) + p.grain.g * late,
                  kb = (1.0f - late) + p.grain.b * late;
      Color albedo{fr.color.r * kr * texture, fr.color.g * kg * texture, fr.color.b * kb * texture, 1.0f};

      float ndl = 0.0f, ndh = 0.0f;
      if (lit) {
        const Vector3 n = engine::FastNormalize(fr.frontFacing ? fr.worldNormal : -fr.worldNormal);
        ndl = std::max(Vector3::Dot(n, toLight), 0.0f);
        const Vector3 h =
            l.orthographic
                ? halfOrtho
                : engine::FastNormalize(toLight + engine::FastNormalize(l.cameraPosition - fr.worldPosition));
        ndh = ndl > 0.0f ? std::max(Vector3::Dot(n, h), 0.0f) : 0.0f;
      }
      Color highlight = spec * Lobe(ndh, p.shininess);
      if (p.paint) {
        const Color pc = PaintAt(p.paint, p.masks, p.design, fr.uv, p.paintThreshold);
        const float a = pc.a;
        albedo = {albedo.r + (pc.r - albedo.r) * a, albedo.g + (pc.g - albedo.g) * a, albedo.b + (pc.b - albedo.b) * a,
                  albedo.a};
        const Color coat = paintSpec * Lobe(ndh, p.paintShininess);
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

namespace {
// Scenes may ask for the shader by name before any look has been made.
[[maybe_unused]] const bool kRegisteredAtStart = (WoodShader::Get(), true);
}  // namespace
