#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "Lathe/WoodShader.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "render/EverySimdTarget.h"

namespace {
namespace P = WoodShaderProps;
using engine::Color;
using engine::Vector3;

// Unlit with a white ambient, so a fragment's output is its albedo.
engine::LightingEnvironment Flat() {
  engine::LightingEnvironment l;
  l.light.enabled = false;
  l.ambient = Color::White();
  return l;
}

class WoodShaderTest : public ::testing::Test {
 protected:
  WoodShaderTest() : material(WoodShader::Get()) {
    material.SetColor(P::Color, {0.8f, 0.6f, 0.4f, 1});
    material.SetFloat(P::StreakStrength, 0);
    material.SetFloat(P::LineStrength, 0);
    material.SetFloat(P::Roundness, 0);  // the wood's own colour, not the round look
  }

  // A fragment at an object-space point, carried through the vertex stage the way the
  // rasteriser carries it (one vertex: its outputs are the fragment's inputs).
  Color ShadeAt(Vector3 objectPos, const engine::Matrix4x4& model = engine::Matrix4x4::Identity(),
                engine::Vector2 uv = {0.25f, 0.5f}) const {
    engine::VertexInput in{objectPos, {1, 0, 0}, uv, Color::White()};
    engine::ObjectTransforms t{model, model, engine::Matrix4x4::Identity()};
    engine::VertexOutput out;
    material.GetShader().Vertex(in, t, material, out);
    engine::Fragment f;
    f.worldPosition = out.worldPosition;
    f.worldNormal = out.worldNormal;
    f.uv = out.uv;
    f.color = out.color;
    Color c;
    material.GetShader().ShadeSpan({&f, 1}, material, light, &c);
    return c;
  }
  static float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

  engine::Material material;
  engine::LightingEnvironment light = Flat();
};

TEST_F(WoodShaderTest, RegisteredUnderItsName) {
  EXPECT_EQ(engine::Shader::Find("Custom/Wood"), WoodShader::Get());
  engine::Material byName("Custom/Wood");
  EXPECT_EQ(&byName.GetShader(), WoodShader::Get().get());
}

TEST_F(WoodShaderTest, RingsFollowTheRadiusInObjectSpace) {
  // The piece spins and moves: a point of the wood keeps its colour.
  const Color still = ShadeAt({0.3f, 0.4f, 0.1f});
  const engine::Matrix4x4 moved = engine::Matrix4x4::TRS({2, -1, 3}, engine::Quaternion::Euler(30, 70, 10), {1, 1, 1});
  const Color spun = ShadeAt({0.3f, 0.4f, 0.1f}, moved);
  EXPECT_NEAR(still.r, spun.r, 1e-5f);
  EXPECT_NEAR(still.g, spun.g, 1e-5f);
  // Rings are circles around the axis: the same radius and height at another angle
  // reads the same ring.
  const float r = std::hypot(0.3f, 0.1f);
  const Color around = ShadeAt({r * std::cos(2.0f), 0.4f, r * std::sin(2.0f)});
  EXPECT_NEAR(Luma(still), Luma(around), 1e-4f);
  // Cutting deeper goes through light early wood and dark late wood.
  float lo = 1, hi = 0;
  for (int i = 0; i <= 100; ++i) {
    const float l = Luma(ShadeAt({0.5f * static_cast<float>(i) / 100.0f, 0.4f, 0}));
    lo = std::min(lo, l);
    hi = std::max(hi, l);
  }
  EXPECT_GT(hi - lo, 0.1f);
}

// Seen by a camera looking along +z, a ring of the piece is brightest where it faces the
// camera (a sheen above the wood's own colour) and falls off evenly towards both edges;
// the flat ends keep their colour, and small tilts of the normal along the axis (a ring
// stepping a little from the next) are taken out while a real shoulder keeps its tilt.
TEST_F(WoodShaderTest, RoundLookFallsOffTowardsTheEdgesAndShinesAlongTheMiddle) {
  const engine::Matrix4x4 id = engine::Matrix4x4::Identity();
  auto vertex = [&](Vector3 p, Vector3 n) {
    engine::VertexInput in{p, n, {0.25f, 0.5f}, Color::White()};
    engine::ObjectTransforms t{id, id, id};
    engine::VertexOutput out;
    material.GetShader().Vertex(in, t, material, out);
    return out;
  };
  const float r = 0.3f;
  auto at = [&](float angle) {
    const Vector3 p{r * std::sin(angle), 0.4f, -r * std::cos(angle)};
    return Luma(vertex(p, Vector3{p.x, 0, p.z} / r).color);
  };
  const float plain = at(0);
  material.SetFloat(P::Roundness, 1);
  const float facing = at(0), half = at(0.8f), edge = at(1.5f), otherEdge = at(-1.5f);
  EXPECT_GT(facing, plain * 1.1f);
  EXPECT_GT(facing, half);
  EXPECT_GT(half, edge);
  EXPECT_LT(edge, plain * 0.75f);
  EXPECT_NEAR(edge, otherEdge, 1e-5f);
  // An end face (normal along the axis) shows its end grain unshaded.
  material.SetFloat(P::Roundness, 0);
  const float capPlain = Luma(vertex({0.2f, 1, 0.1f}, {0, 1, 0}).color);
  material.SetFloat(P::Roundness, 1);
  EXPECT_NEAR(Luma(vertex({0.2f, 1, 0.1f}, {0, 1, 0}).color), capPlain, 1e-6f);
  const Vector3 gentle = vertex({0, 0.4f, -r}, Vector3{0, 0.15f, -1}.Normalized()).worldNormal;
  const Vector3 shoulder = vertex({0, 0.4f, -r}, Vector3{0, 1, -1}.Normalized()).worldNormal;
  EXPECT_NEAR(gentle.y, 0, 1e-6f);
  EXPECT_NEAR(shoulder.y, std::sqrt(0.5f), 1e-5f);
}

TEST_F(WoodShaderTest, GradientColoursByRelativeRadius) {
  auto setUp = [&] {
    material = engine::Material(WoodShader::Get());
    material.SetColor(P::Color, {0.8f, 0.6f, 0.4f, 1});
    // Black at the axis to white at the bark.
    for (int i = 0; i < P::kGradientSamples; ++i) {
      const float v = static_cast<float>(i) / (P::kGradientSamples - 1);
      material.SetVector(P::GradientSamples[static_cast<size_t>(i)], {v, v, v, 1});
    }
    material.SetFloat(P::GradientWeight, 1);
    material.SetFloat(P::RingStrength, 0);
    material.SetFloat(P::StreakStrength, 0);
    material.SetFloat(P::LineStrength, 0);
    material.SetFloat(P::MaxRadius, 0.5f);
  };
  setUp();
  material.SetFloat(P::Roundness, 0);
  EXPECT_NEAR(ShadeAt({0.45f, 0.4f, 0}).r, 0.8f, 1e-4f);  // gradient off: _Color
  {
    engine::LogCapture log;
    EXPECT_FALSE(material.SetFloat(P::UseGradient, 1));  // the switch is an int
    EXPECT_TRUE(log.Contains("_UseGradient", engine::LogLevel::Error));
  }
  EXPECT_NEAR(ShadeAt({0.45f, 0.4f, 0}).r, 0.8f, 1e-4f);
  material.SetInt(P::UseGradient, 1);
  // Linear in the relative radius, and held beyond the bark.
  for (float r : {0.0f, 0.1f, 0.3f, 0.5f}) EXPECT_NEAR(ShadeAt({0.0f, 0.4f, r}).g, r / 0.5f, 1e-4f) << "radius " << r;
  EXPECT_NEAR(ShadeAt({0.7f, 0.4f, 0}).g, 1.0f, 1e-4f);
  // Half weight: halfway between _Color and the gradient.
  material.SetFloat(P::GradientWeight, 0.5f);
  EXPECT_NEAR(ShadeAt({0.0f, 0.4f, 0.0f}).r, 0.4f, 1e-4f);
}

TEST_F(WoodShaderTest, PaintBlendsOverTheWoodByItsAlpha) {
  const Vector3 p{0.2f, 0.5f, 0.3f};
  const Color wood = ShadeAt(p);
  auto canvas = engine::Texture::Create(1, 1, {255, 0, 0, 255});
  material.SetTexture(P::VarnishMap, canvas);
  EXPECT_NEAR(ShadeAt(p).r, wood.r, 1e-6f) << "no paint before painting starts";
  material.SetInt(P::UsePaint, 1);
  struct Case {
    uint8_t alpha;
    float weight;
  } cases[] = {{255, 1.0f}, {0, 0.0f}, {128, 128.0f / 255.0f}};
  for (const Case& c : cases) {
    canvas->GetImage().SetPixel(0, 0, {255, 0, 0, c.alpha});
    const Color got = ShadeAt(p);
    EXPECT_NEAR(got.r, wood.r + (1.0f - wood.r) * c.weight, 2e-3f) << int(c.alpha);
    EXPECT_NEAR(got.g, wood.g * (1.0f - c.weight), 2e-3f) << int(c.alpha);
  }
  // A stencil that hides this spot keeps the wood.
  canvas->GetImage().SetPixel(0, 0, {255, 0, 0, 255});
  material.SetTexture(P::StencilMap, engine::Texture::Create(1, 1, {255, 255, 255, 0}));
  EXPECT_NEAR(ShadeAt(p).g, wood.g, 1e-4f);
}

TEST_F(WoodShaderTest, LitFromTheSceneLight) {
  light.light.enabled = true;
  light.light.direction = {0, -1, 0};
  light.ambient = {0.2f, 0.2f, 0.2f, 1};
  light.orthographic = true;
  light.cameraForward = {0, -1, 0};
  auto shade = [&](Vector3 normal, bool front) {
    engine::Fragment f;
    f.color = {0.3f, 0.5f, 0.1f, 1};
    f.uv = {0.3f, 0.5f};
    f.worldNormal = normal;
    f.frontFacing = front;
    Color c;
    material.GetShader().ShadeSpan({&f, 1}, material, light, &c);
    return c;
  };
  const Color facing = shade({0, 1, 0}, true), away = shade({0, -1, 0}, true), back = shade({0, -1, 0}, false);
  EXPECT_GT(Luma(facing), Luma(away) + 0.3f);
  EXPECT_NEAR(Luma(back), Luma(facing), 1e-5f);          // the inside of a face lights as its own side
  EXPECT_TRUE(std::isfinite(shade({0, 0, 0}, true).r));  // a degenerate normal stays finite
}

}  // namespace

// The vector path must give the very bits of the one-pixel path, for every lane of a
// batch whose length is not a multiple of any vector width: lit or not, orthographic or
// not, back faces, paint, odd coordinates (negative, huge, NaN uv) included.
TEST_F(WoodShaderTest, BatchShadingGivesTheSameBitsAsThePixelPath) {
  material.SetFloat(P::StreakStrength, 0.12f);
  material.SetFloat(P::LineStrength, 0.03f);
  auto canvas = engine::Texture::Create(2, 2, {200, 40, 90, 160});
  canvas->GetImage().SetPixel(1, 0, {10, 250, 30, 40});
  material.SetTexture(P::VarnishMap, canvas);
  engine::FragmentBatch batch;
  engine::Fragment frags[engine::FragmentBatch::kCapacity];
  const int n = 37;
  batch.count = n;
  for (int i = 0; i < n; ++i) {
    const float s = static_cast<float>(i);
    engine::Fragment f;
    f.x = i, f.y = 2 * i, f.depth = 0.01f * s;
    f.worldPosition = {0.1f * s - 1.5f, 0.3f, -0.02f * s};
    f.worldNormal = {std::cos(0.4f * s), 0.3f - 0.05f * s, std::sin(0.4f * s)};
    if (i == 5) f.worldNormal = {0, 0, 0};
    f.uv = {0.037f * s - 0.4f, 0.011f * s};
    if (i == 7) f.uv = {1e9f, -3e7f};
    if (i == 8) f.uv = {std::nanf(""), 0.5f};
    f.color = {0.8f - 0.01f * s, 0.6f, 0.4f + 0.005f * s, 0.173f * s - 2.0f};
    frags[i] = f;
    batch.x[i] = f.x, batch.y[i] = f.y, batch.depth[i] = f.depth;
    batch.posX[i] = f.worldPosition.x, batch.posY[i] = f.worldPosition.y, batch.posZ[i] = f.worldPosition.z;
    batch.normalX[i] = f.worldNormal.x, batch.normalY[i] = f.worldNormal.y, batch.normalZ[i] = f.worldNormal.z;
    batch.u[i] = f.uv.x, batch.v[i] = f.uv.y;
    batch.r[i] = f.color.r, batch.g[i] = f.color.g, batch.b[i] = f.color.b, batch.a[i] = f.color.a;
  }
  engine::LightingEnvironment lit;
  lit.cameraPosition = {0.5f, 4, -3};
  lit.cameraForward = Vector3{0, -1, 0.6f}.Normalized();
  for (int paint = 0; paint < 2; ++paint)
    for (int mode = 0; mode < 4; ++mode) {
      engine::LightingEnvironment l = mode == 0 ? Flat() : lit;
      l.orthographic = mode == 2;
      const bool front = mode != 3;
      material.SetInt(P::UsePaint, paint);
      for (int i = 0; i < n; ++i) frags[i].frontFacing = front;
      batch.frontFacing = front;
      Color expected[engine::FragmentBatch::kCapacity];
      engine::ColorBatch got;
      material.GetShader().ShadeSpan({frags, static_cast<size_t>(n)}, material, l, expected);
      // Shaded from the draw's state too, made as the renderer makes it: the state keeps all
      // it needs, so the material changed afterwards and no material or light at hand make
      // no difference.
      engine::ShaderDrawState state;
      ASSERT_TRUE(material.GetShader().PrepareDraw(material, l, state));
      state.material = nullptr, state.lighting = nullptr;
      material.SetFloat(P::RingStrength, 0.1f);
      material.SetInt(P::UsePaint, 1 - paint);
      engine::ColorBatch gotPrepared;
      material.GetShader().ShadePrepared(batch, state, gotPrepared);
      material.SetFloat(P::RingStrength, 0.6f);
      material.SetInt(P::UsePaint, paint);
      material.GetShader().ShadeBatch(batch, material, l, got);
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(std::memcmp(&gotPrepared.r[i], &got.r[i], 4) | std::memcmp(&gotPrepared.g[i], &got.g[i], 4) |
                      std::memcmp(&gotPrepared.b[i], &got.b[i], 4) | std::memcmp(&gotPrepared.a[i], &got.a[i], 4),
                  0)
            << "prepared, paint " << paint << " mode " << mode << " fragment " << i;
        const Color g{got.r[i], got.g[i], got.b[i], got.a[i]};
        const bool same = (g.r == expected[i].r || (std::isnan(g.r) && std::isnan(expected[i].r))) &&
                          (g.g == expected[i].g || (std::isnan(g.g) && std::isnan(expected[i].g))) &&
                          (g.b == expected[i].b || (std::isnan(g.b) && std::isnan(expected[i].b))) &&
                          g.a == expected[i].a;
        EXPECT_TRUE(same) << "paint " << paint << " mode " << mode << " fragment " << i << ": " << g.r << " " << g.g
                          << " " << g.b << " vs " << expected[i].r << " " << expected[i].g << " " << expected[i].b;
      }
    }
}

namespace {
// A texture whose texels all differ, some of them clear.
std::shared_ptr<engine::Texture> Patterned(int w, int h, engine::FilterMode filter, engine::WrapMode wrap, int salt) {
  engine::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = x * 7 + y * 13 + salt;
      const bool clear = (x + y + salt) % 4 == 0;
      img.SetPixel(x, y,
                   {static_cast<uint8_t>(k * 37), static_cast<uint8_t>(k * 91 + 5), static_cast<uint8_t>(255 - k * 23),
                    static_cast<uint8_t>(clear ? 0 : 40 + (k * 53) % 216)});
    }
  return std::make_shared<engine::Texture>(std::move(img), filter, wrap);
}
}  // namespace

// The paint layers read in vectors must give the one-pixel path's bits on every instruction
// set: canvas, zone, mask, baked paint and stencil design of odd and 1x1 sizes, point and
// bilinear, clamped and repeated, shared and separate footprints, at edges, seams and odd
// coordinates (negative, huge, NaN, infinite).
TEST(WoodShaderPaint, BatchPaintGivesTheSameBitsAsThePixelPath) {
  using engine::FilterMode;
  using engine::WrapMode;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const float special[][2] = {{0, 0},        {1, 1},        {0.5f, 0.5f},    {-1e-10f, 0.999999f}, {-0.25f, 1.3f},
                              {2.7f, -3.1f}, {1e9f, -3e7f}, {kNaN, 0.4f},    {0.4f, kNaN},         {kInf, 0.2f},
                              {0.3f, -kInf}, {0.75f, 0.5f}, {0.74999f, 0.2f}};
  struct Setup {
    const char* name;
    std::shared_ptr<engine::Texture> canvas, zone, mask, baked, design;
    float threshold;
  };
  const auto bil = FilterMode::Bilinear, point = FilterMode::Point;
  const auto clamp = WrapMode::Clamp, repeat = WrapMode::Repeat;
  const Setup setups[] = {
      {"canvas only", Patterned(7, 5, bil, clamp, 1), nullptr, nullptr, nullptr, nullptr, 0},
      {"painting: zone, shared baked", Patterned(9, 9, bil, clamp, 2), Patterned(9, 9, point, clamp, 3), nullptr,
       Patterned(9, 9, bil, clamp, 4), nullptr, 0},
      {"1x1 everything, threshold", Patterned(1, 1, bil, clamp, 1), Patterned(1, 1, point, clamp, 1),
       Patterned(1, 1, bil, clamp, 2), Patterned(1, 1, bil, clamp, 3), nullptr, 0.3f},
      {"repeat canvas, baked of another size", Patterned(5, 3, bil, repeat, 5), Patterned(4, 6, point, repeat, 6),
       Patterned(3, 3, bil, clamp, 7), Patterned(6, 5, point, clamp, 8), nullptr, 0.1f},
      {"empty canvas and baked", Patterned(0, 0, bil, clamp, 0), Patterned(3, 3, point, clamp, 1), nullptr,
       Patterned(0, 0, bil, clamp, 0), nullptr, 0},
      {"empty zone", Patterned(4, 4, bil, clamp, 9), Patterned(0, 0, point, clamp, 0), nullptr,
       Patterned(4, 4, bil, clamp, 2), nullptr, 0},
      {"stencil design over the paint", Patterned(8, 6, bil, clamp, 3), nullptr, Patterned(8, 6, point, clamp, 4),
       Patterned(8, 6, bil, clamp, 5), Patterned(5, 3, bil, repeat, 6), 0},
      {"stencil design alone, 1x1", Patterned(2, 2, bil, clamp, 3), nullptr, nullptr, nullptr,
       Patterned(1, 1, bil, repeat, 1), 0.2f},
  };
  constexpr int kGrid = 11;
  const int n = kGrid * kGrid + static_cast<int>(std::size(special));
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.name);
    engine::Material material(WoodShader::Get());
    material.SetColor(P::Color, {0.8f, 0.6f, 0.4f, 1});
    material.SetInt(P::UsePaint, 1);
    material.SetFloat(P::PaintTreshold, s.threshold);
    material.SetTexture(P::VarnishMap, s.canvas);
    if (s.baked) material.SetTexture(P::VarnishMask, s.baked);
    if (s.mask) material.SetTexture(P::PaintMask, s.mask);
    if (s.zone) material.SetTexture(P::StencilMap, s.zone);
    if (s.design) {
      material.SetTexture(P::StencilMap, s.design);
      material.SetVector(P::StencilMapST, {2, 1.5f, 0.3f, -0.1f});
      material.SetFloat(P::StencilTreshold, 0.6f);
      material.SetVector(P::Clamp, {0.9f, 0.15f, 0, 0});
    }
    engine::FragmentBatch batch;
    engine::Fragment frags[engine::FragmentBatch::kCapacity];
    batch.count = n;
    for (int i = 0; i < n; ++i) {
      engine::Fragment f;
      if (i < kGrid * kGrid) {
        // Texel centres and edges of the small textures, and a little past the edges.
        f.uv = {-0.1f + 1.2f * static_cast<float>(i % kGrid) / (kGrid - 1),
                -0.1f + 1.2f * static_cast<float>(i / kGrid) / (kGrid - 1)};
      } else {
        const auto& uv = special[i - kGrid * kGrid];
        f.uv = {uv[0], uv[1]};
      }
      f.color = {0.7f, 0.5f, 0.3f, 0.25f * static_cast<float>(i % 9)};
      frags[i] = f;
      batch.u[i] = f.uv.x, batch.v[i] = f.uv.y;
      batch.r[i] = f.color.r, batch.g[i] = f.color.g, batch.b[i] = f.color.b, batch.a[i] = f.color.a;
    }
    const engine::LightingEnvironment l = Flat();
    Color expected[engine::FragmentBatch::kCapacity];
    material.GetShader().ShadeSpan({frags, static_cast<size_t>(n)}, material, l, expected);
    ForEverySimdTarget([&] {
      engine::ColorBatch got;
      material.GetShader().ShadeBatch(batch, material, l, got);
      for (int i = 0; i < n; ++i) {
        const bool same = std::bit_cast<uint32_t>(got.r[i]) == std::bit_cast<uint32_t>(expected[i].r) &&
                          std::bit_cast<uint32_t>(got.g[i]) == std::bit_cast<uint32_t>(expected[i].g) &&
                          std::bit_cast<uint32_t>(got.b[i]) == std::bit_cast<uint32_t>(expected[i].b);
        EXPECT_TRUE(same) << "uv " << frags[i].uv.x << "," << frags[i].uv.y << ": " << got.r[i] << " " << got.g[i]
                          << " " << got.b[i] << " vs " << expected[i].r << " " << expected[i].g << " " << expected[i].b;
      }
    });
  }
}

// Neighbouring pixels read neighbouring cells of the fibre and tool-mark noise; the vector
// path reads those cells its own way, which must give the pixel path's bits on every
// instruction set: runs along the table either way, slow and fast, across the seam where
// the table closes, at its ends, and batches of every length up to a few vectors.
TEST_F(WoodShaderTest, BatchNoiseGivesTheSameBitsAsThePixelPathAlongRuns) {
  material.SetFloat(P::StreakStrength, 0.12f);
  material.SetFloat(P::LineStrength, 0.03f);
  struct Run {
    const char* name;
    float u0, du, v0, dv, ring0, dring;
  } runs[] = {
      {"slow, forwards", 0.31f, 0.0007f, 0.2f, 0.00011f, 3.2f, 0.001f},
      {"slow, backwards", 0.62f, -0.0009f, 0.7f, -0.00013f, 5.7f, -0.002f},
      {"still", 0.5f, 0, 0.4f, 0, 2.0f, 0},
      {"across the seam", 0.985f, 0.0011f, 0.9995f, 0.00009f, 0.1f, 0.0001f},
      {"at the start, going down", 0.004f, -0.0005f, 0.0004f, -0.00007f, 0.0f, -0.001f},
      {"table's last cells", 0.99f, 0.0001f, 1.137f, 0.00002f, 0.3f, 0},
      {"fast", 0.1f, 0.021f, 0.3f, 0.0031f, 1.0f, 0.37f},
      {"negative", -2.3f, 0.0004f, -0.8f, 0.0001f, -4.0f, 0.001f},
      {"into the third turn", 1.995f, 0.0003f, 2.2733f, 0.00008f, 0.0f, 0},
  };
  constexpr int kMost = 53;
  for (const Run& run : runs) {
    for (int n = 1; n <= kMost; ++n) {
      engine::FragmentBatch batch;
      engine::Fragment frags[kMost];
      batch.count = n;
      for (int i = 0; i < n; ++i) {
        const float s = static_cast<float>(i);
        engine::Fragment f;
        f.uv = {run.u0 + run.du * s, run.v0 + run.dv * s};
        f.color = {0.8f, 0.6f, 0.4f, run.ring0 + run.dring * s};
        frags[i] = f;
        batch.u[i] = f.uv.x, batch.v[i] = f.uv.y;
        batch.r[i] = f.color.r, batch.g[i] = f.color.g, batch.b[i] = f.color.b, batch.a[i] = f.color.a;
      }
      Color expected[kMost];
      material.GetShader().ShadeSpan({frags, static_cast<size_t>(n)}, material, light, expected);
      ForEverySimdTarget([&] {
        engine::ColorBatch got;
        material.GetShader().ShadeBatch(batch, material, light, got);
        for (int i = 0; i < n; ++i) {
          const bool same = std::bit_cast<uint32_t>(got.r[i]) == std::bit_cast<uint32_t>(expected[i].r) &&
                            std::bit_cast<uint32_t>(got.g[i]) == std::bit_cast<uint32_t>(expected[i].g) &&
                            std::bit_cast<uint32_t>(got.b[i]) == std::bit_cast<uint32_t>(expected[i].b);
          ASSERT_TRUE(same) << run.name << ", " << n << " fragments, fragment " << i << ": " << got.r[i] << " vs "
                            << expected[i].r;
        }
      });
    }
  }
}

// A run of vertices through the vertex stage gives, bit for bit and on every instruction
// set, what each vertex gives on its own: rings of vertices sharing a height and heights changing at every vertex, the
// gradient on and off, the round look, a turned and a moved piece, and a mesh without
// normals or colours.
TEST_F(WoodShaderTest, VertexRunGivesWhatEachVertexGives) {
  std::vector<Vector3> positions, normals;
  std::vector<engine::Vector2> uvs;
  std::vector<Color> colors;
  for (int ring = 0; ring < 5; ++ring)
    for (int k = 0; k < 7; ++k) {
      const float a = 0.9f * static_cast<float>(k), r = 0.1f + 0.07f * static_cast<float>(ring);
      positions.push_back({r * std::cos(a), 0.2f * static_cast<float>(ring) - 0.3f, r * std::sin(a)});
      normals.push_back(Vector3{std::cos(a), 0.1f * static_cast<float>(ring - 2), std::sin(a)});
      uvs.push_back({static_cast<float>(k) / 7, 0.2f * static_cast<float>(ring)});
      colors.push_back({0.1f * static_cast<float>(k), 0.5f, 0.2f, 1});
    }
  for (int i = 0; i < 9; ++i) {  // every height different, the axis and an end face too
    const float s = static_cast<float>(i);
    positions.push_back({i == 0 ? 0.0f : 0.05f * s, 0.013f * s * s, i == 0 ? 0.0f : -0.04f * s});
    normals.push_back(i == 1 ? Vector3{0, 1, 0} : Vector3{0.3f, -0.2f * s, 1});
    uvs.push_back({0.1f * s, 0.5f});
    colors.push_back(Color::White());
  }
  const int n = static_cast<int>(positions.size());
  for (int i = 0; i < P::kGradientSamples; ++i) {
    const float v = static_cast<float>(i) / (P::kGradientSamples - 1);
    material.SetVector(P::GradientSamples[static_cast<size_t>(i)], {v, 1 - v, 0.5f * v, 1});
  }
  const engine::Matrix4x4 views[] = {
      engine::Matrix4x4::Ortho(-2, 2, -3, 3, 0.1f, 20) *
          engine::Matrix4x4::TRS({0, 0, -5}, engine::Quaternion::Euler(90, 0, 0), {1, 1, 1}),
      engine::Matrix4x4::Perspective(50, 0.6f, 0.1f, 30) *
          engine::Matrix4x4::TRS({1, -2, -6}, engine::Quaternion::Identity(), {1, 1, 1})};
  const engine::Matrix4x4 models[] = {
      engine::Matrix4x4::Identity(),
      engine::Matrix4x4::TRS({2, -1, 3}, engine::Quaternion::Euler(30, 70, 10), {1, 1.5f, 1})};
  for (int look = 0; look < 4; ++look) {
    material.SetInt(P::UseGradient, look & 1);
    material.SetFloat(P::Roundness, (look & 2) ? 0.8f : 0.0f);
    for (const auto& view : views)
      for (const auto& model : models)
        for (int bare = 0; bare < 2; ++bare) {
          SCOPED_TRACE(::testing::Message() << "look " << look << (bare ? ", no normals or colours" : ""));
          const engine::ObjectTransforms t{model, model.Inverse().Transposed(), view};
          engine::VertexStreams streams{positions, normals, uvs, colors};
          if (bare) streams.normals = {}, streams.colors = {};
          std::vector<engine::VertexOutput> each(static_cast<size_t>(n));
          for (int i = 0; i < n; ++i)
            material.GetShader().Vertex(streams.At(i), t, material, each[static_cast<size_t>(i)]);
          ForEverySimdTarget([&] {
            std::vector<engine::VertexOutput> run(static_cast<size_t>(n));
            // In two parts, as the renderer hands out chunks of a mesh.
            material.GetShader().Vertices(streams, 0, 17, t, material, run.data());
            material.GetShader().Vertices(streams, 17, n - 17, t, material, run.data());
            for (int i = 0; i < n; ++i) {
              const engine::VertexOutput &a = run[static_cast<size_t>(i)], &b = each[static_cast<size_t>(i)];
              const float got[] = {a.clipPosition.x,
                                   a.clipPosition.y,
                                   a.clipPosition.z,
                                   a.clipPosition.w,
                                   a.worldPosition.x,
                                   a.worldPosition.y,
                                   a.worldPosition.z,
                                   a.worldNormal.x,
                                   a.worldNormal.y,
                                   a.worldNormal.z,
                                   a.uv.x,
                                   a.uv.y,
                                   a.color.r,
                                   a.color.g,
                                   a.color.b,
                                   a.color.a};
              const float want[] = {b.clipPosition.x,
                                    b.clipPosition.y,
                                    b.clipPosition.z,
                                    b.clipPosition.w,
                                    b.worldPosition.x,
                                    b.worldPosition.y,
                                    b.worldPosition.z,
                                    b.worldNormal.x,
                                    b.worldNormal.y,
                                    b.worldNormal.z,
                                    b.uv.x,
                                    b.uv.y,
                                    b.color.r,
                                    b.color.g,
                                    b.color.b,
                                    b.color.a};
              for (size_t k = 0; k < std::size(got); ++k)
                ASSERT_EQ(std::bit_cast<uint32_t>(got[k]), std::bit_cast<uint32_t>(want[k]))
                    << "vertex " << i << ", value " << k;
            }
          });
        }
  }
}
