/*
 * Shades the same 23 fragments in two layouts, as Fragment structs through ShadeSpan and as the
 * separate arrays of a FragmentBatch through ShadeBatch, and expects equal colours. Both layouts
 * are filled from one Fragment, so the inputs cannot drift apart. For each pairing of texture and
 * mode, ShadeSpan runs once to give the reference, and ShadeBatch is then repeated inside
 * ForEverySimdTarget.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "EverySimdTarget.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// Declared ahead so that the test can come first; the definition sits in the same unnamed
// namespace further down.
void ExpectBatchMatchesPixelPath(const char* shader);
}  // namespace

// The batch path reads the fragment arrays directly; it must give the very bits of the
// per-fragment path for every lane of a batch whose length is not a multiple of any
// vector width: lit or not, orthographic or not, back faces, textured (an empty texture too)
// or not, a zero normal.
TEST(StandardShader, BatchShadingGivesTheSameBitsAsThePixelPath) {
  for (const char* shader : {"Standard", "Sprites/Default"}) {
    SCOPED_TRACE(shader);
    ExpectBatchMatchesPixelPath(shader);
  }
}

namespace {
void ExpectBatchMatchesPixelPath(const char* shader) {
  Material material(shader);
  material.SetColor("_Color", {0.9f, 0.7f, 0.5f, 1});
  material.SetFloat("_Glossiness", 0.6f);
  FragmentBatch batch;
  Fragment frags[FragmentBatch::kCapacity];
  const int n = 23;
  batch.count = n;
  for (int i = 0; i < n; ++i) {
    const float s = static_cast<float>(i);
    Fragment f;
    f.worldPosition = {0.1f * s - 1.5f, 0.3f, -0.02f * s};
    // Fragment 5 has the zero normal, where a plain normalisation would divide by zero. The others
    // are not unit length either.
    f.worldNormal = i == 5 ? Vector3{0, 0, 0} : Vector3{std::cos(0.4f * s), 0.3f - 0.05f * s, std::sin(0.4f * s)};
    // u runs from -0.4 to about 0.41 and is negative up to fragment 10, so clamping and repeating
    // pick different texels.
    f.uv = {0.037f * s - 0.4f, 0.011f * s};
    f.color = {0.8f - 0.01f * s, 0.6f, 0.4f + 0.005f * s, 1.0f - 0.01f * s};
    frags[i] = f;
    batch.posX[i] = f.worldPosition.x, batch.posY[i] = f.worldPosition.y, batch.posZ[i] = f.worldPosition.z;
    batch.normalX[i] = f.worldNormal.x, batch.normalY[i] = f.worldNormal.y, batch.normalZ[i] = f.worldNormal.z;
    batch.u[i] = f.uv.x, batch.v[i] = f.uv.y;
    batch.r[i] = f.color.r, batch.g[i] = f.color.g, batch.b[i] = f.color.b, batch.a[i] = f.color.a;
  }
  auto texture = Texture::Create(2, 2, {200, 40, 90, 255});
  texture->GetImage().SetPixel(1, 0, {10, 250, 30, 128});
  // The second texture copies the image after SetPixel, so it also holds the half-clear texel.
  const std::shared_ptr<Texture> textures[] = {
      nullptr, texture, std::make_shared<Texture>(texture->GetImage(), FilterMode::Point, WrapMode::Repeat),
      std::make_shared<Texture>(Image(0, 0))};
  for (int textured = 0; textured < static_cast<int>(std::size(textures)); ++textured)
    for (int mode = 0; mode < 4; ++mode) {
      material.SetTexture("_MainTex", textures[textured]);
      LightingEnvironment l;
      // Mode 0 turns the light off, 1 is the plain lit case, 2 is orthographic and 3 shows back
      // faces.
      l.light.enabled = mode != 0;
      l.cameraPosition = {0.5f, 4, -3};
      l.cameraForward = Vector3{0, -1, 0.6f}.Normalized();
      l.orthographic = mode == 2;
      const bool front = mode != 3;
      for (int i = 0; i < n; ++i) frags[i].frontFacing = front;
      // The batch has one facing flag for all its lanes, so every fragment must share it.
      batch.frontFacing = front;
      Color expected[FragmentBatch::kCapacity];
      ColorBatch got;
      material.GetShader().ShadeSpan({frags, static_cast<size_t>(n)}, material, l, expected);
      ForEverySimdTarget([&] {
        material.GetShader().ShadeBatch(batch, material, l, got);
        for (int i = 0; i < n; ++i)
          EXPECT_TRUE(got.r[i] == expected[i].r && got.g[i] == expected[i].g && got.b[i] == expected[i].b &&
                      got.a[i] == expected[i].a)
              << "textured " << textured << " mode " << mode << " fragment " << i;
      });
    }
}
}  // namespace
