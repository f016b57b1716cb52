// Lighting a batch gives the bits of lighting the same fragments as a span, on every
// instruction set, for ordinary and odd normals and positions alike.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "EverySimdTarget.h"
#include "engine/render/BuiltinShaders.h"

namespace {
using namespace engine;

// Compares bit patterns instead of using ==, so a NaN matches a NaN with the same payload, while
// 0.0f and -0.0f count as different.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

TEST(BlinnPhong, BatchLightingGivesTheSpansBits) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Vector3 camera{0.5f, 4, -3};
  // Zero, tiny, huge and non-finite normals; facing the light, away from it and edge-on.
  std::vector<Vector3> normals = {{0, 0, 0},        {1e-20f, 0, 0}, {1e20f, 3e19f, 0}, {nan, 0, 1},   {0, inf, 0},
                                  {0, 1, 0},        {0, -1, 0},     {1, 0, 0},         {0.3f, 0.9f, -0.2f}};
  // At the camera, far away, non-finite.
  std::vector<Vector3> positions = {camera, {1e6f, -1e6f, 3}, {nan, 0, 0}, {0, 0, 0}};
  // Adds 30 ordinary pairs. The normals are not unit length: their y runs from 0.3 at s = 0 down
  // to -1.15 at s = 29, so they tilt from upwards to steeply downwards while x and z go round a
  // circle.
  for (int i = 0; i < 30; ++i) {
    const float s = static_cast<float>(i);
    normals.push_back({std::cos(0.4f * s), 0.3f - 0.05f * s, std::sin(0.4f * s)});
    positions.push_back({0.1f * s - 1.5f, 0.3f, -0.02f * s});
  }
  const int n = static_cast<int>(normals.size());
  // The batch arrays have a fixed capacity, so this has to stop the test before the loop below
  // writes n entries into them.
  ASSERT_LE(n, FragmentBatch::kCapacity);
  std::vector<Fragment> fragments(static_cast<size_t>(n));
  std::vector<Color> albedo(static_cast<size_t>(n));
  FragmentBatch batch;
  batch.count = n;
  for (int i = 0; i < n; ++i) {
    Fragment& f = fragments[static_cast<size_t>(i)];
    f.worldNormal = normals[static_cast<size_t>(i)];
    // There are 39 normals but 34 positions, so the index wraps: fragment 34 is back at the camera
    // position.
    f.worldPosition = positions[static_cast<size_t>(i) % positions.size()];
    batch.normalX[i] = f.worldNormal.x, batch.normalY[i] = f.worldNormal.y, batch.normalZ[i] = f.worldNormal.z;
    batch.posX[i] = f.worldPosition.x, batch.posY[i] = f.worldPosition.y, batch.posZ[i] = f.worldPosition.z;
    const float s = static_cast<float>(i);
    // Some channels lie outside 0 to 1 on purpose: green is 1.6 at every seventh fragment and blue
    // -0.1 at every fifth, both at once at fragment 35.
    albedo[static_cast<size_t>(i)] = {0.9f - 0.02f * s, i % 7 == 0 ? 1.6f : 0.5f, i % 5 == 0 ? -0.1f : 0.3f,
                                      0.2f + 0.01f * s};
  }
  struct Case {
    bool lit, orthographic, front;
    float glossiness, intensity;
  };
  const Case cases[] = {{false, false, true, 0.5f, 1},  {true, false, true, 0.5f, 1},   {true, true, true, 0.6f, 1.3f},
                        {true, false, false, 1.0f, 1},  {true, true, false, 0.0f, 0.4f}, {true, false, true, 0.8f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lit " << c.lit << " ortho " << c.orthographic << " front " << c.front
                                      << " gloss " << c.glossiness);
    LightingEnvironment l;
    l.light.enabled = c.lit;
    l.light.intensity = c.intensity;
    l.light.direction = Vector3{-0.3f, -1, 0.4f}.Normalized();
    l.cameraPosition = camera;
    l.cameraForward = Vector3{0, -1, 0.6f}.Normalized();
    l.orthographic = c.orthographic;
    // A batch carries one facing flag for all its fragments, so the span's fragments must all be
    // given the same one.
    for (Fragment& f : fragments) f.frontFacing = c.front;
    batch.frontFacing = c.front;
    const BlinnPhong light(l, {0.3f, 0.25f, 0.2f, 1}, c.glossiness);
    std::vector<Color> expected(static_cast<size_t>(n));
    // The reference is worked out once per case, outside the loop over instruction sets, so each
    // set is held to the same bits.
    light.ApplySpan(fragments, albedo.data(), expected.data());
    ForEverySimdTarget([&] {
      ColorBatch got;
      // ApplyBatch works in place, taking the albedo from got and leaving the lit colour there, so
      // got is filled afresh for each instruction set.
      for (int i = 0; i < n; ++i) {
        const Color& a = albedo[static_cast<size_t>(i)];
        got.r[i] = a.r, got.g[i] = a.g, got.b[i] = a.b, got.a[i] = a.a;
      }
      light.ApplyBatch(batch, got);
      for (int i = 0; i < n; ++i) {
        const Color& e = expected[static_cast<size_t>(i)];
        EXPECT_TRUE(SameBits(got.r[i], e.r) && SameBits(got.g[i], e.g) && SameBits(got.b[i], e.b) &&
                    SameBits(got.a[i], e.a))
            << "fragment " << i << ": " << got.r[i] << " " << got.g[i] << " " << got.b[i] << " " << got.a[i]
            << " vs " << e.r << " " << e.g << " " << e.b << " " << e.a;
      }
    });
  }
}

}  // namespace
