#include <gtest/gtest.h>

#include "Lathe/SilhouetteOutline.h"

namespace {

// A 20 x 20 picture with an opaque band over rows 5 to 14, all columns.
engine::Sprite Band() {
  engine::Sprite s;
  s.texture = engine::Texture::Create(20, 20);
  for (int y = 5; y < 15; ++y)
    for (int x = 0; x < 20; ++x) s.texture->GetImage().SetPixel(x, y, {255, 255, 255, 255});
  s.width = s.height = 20;
  return s;
}

TEST(SilhouetteOutline, StripsFollowTheEdgesAndDashesLeaveGaps) {
  const engine::Sprite band = Band();
  auto solid = SilhouetteOutline::OutlineMesh(band, 1, 1, 0.01f, false);
  auto dashed = SilhouetteOutline::OutlineMesh(band, 1, 1, 0.01f, true);
  ASSERT_GT(solid->TriangleCount(), 0);
  EXPECT_LT(dashed->TriangleCount(), solid->TriangleCount());
  // Every vertex is within the strip's half width of the band's edges (z = -0.25 or 0.25)
  // or of its two ends.
  for (engine::Vector3 v : solid->Vertices()) {
    const bool onEdge = std::fabs(std::fabs(v.z) - 0.25f) <= 0.006f;
    const bool onEnd = std::fabs(std::fabs(v.x) - 0.475f) <= 0.011f;
    EXPECT_TRUE(onEdge || onEnd) << v.x << "," << v.z;
  }
  // An empty picture gives an empty mesh.
  engine::Sprite empty;
  EXPECT_EQ(SilhouetteOutline::OutlineMesh(empty, 1, 1, 0.01f, false)->TriangleCount(), 0);
}

}  // namespace
