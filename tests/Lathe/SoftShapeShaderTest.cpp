// The shadows' and outlines' shader shades a batch as it shades each fragment: the vertex
// colour times the material's, bit for bit, for batches of every length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Lathe/SoftShapeShader.h"
#include "engine/render/Material.h"

namespace {
using engine::Color;

TEST(SoftShapeShader, BatchGivesWhatEachFragmentGives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, 1.0f, 0.37f, -0.25f, 1.8f, nan, 1e-30f, 0.999f};
  engine::Material material(SoftShapeShader::Get());
  material.SetColor("_Color", {0.9f, 0.3f, 0.61f, 0.45f});
  const engine::LightingEnvironment light;
  for (int count = 1; count <= 13; ++count) {
    engine::FragmentBatch batch;
    batch.count = count;
    for (int i = 0; i < count; ++i) {
      batch.r[i] = values[i % 8], batch.g[i] = values[(i + 3) % 8];
      batch.b[i] = values[(i + 5) % 8], batch.a[i] = values[(i * 3) % 8];
    }
    engine::ColorBatch got;
    material.GetShader().ShadeBatch(batch, material, light, got);
    for (int i = 0; i < count; ++i) {
      const Color want = material.GetShader().Shade(batch.At(i), material, light);
      const float g[] = {got.r[i], got.g[i], got.b[i], got.a[i]}, w[] = {want.r, want.g, want.b, want.a};
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(std::bit_cast<uint32_t>(g[k]), std::bit_cast<uint32_t>(w[k]))
            << count << " fragments, fragment " << i << ", channel " << k;
    }
  }
}

}  // namespace
