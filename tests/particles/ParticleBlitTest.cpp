// The particle sprite blitter: coverage by pixel centres, rotation, tint and "over"
// blending, the same rules as the interface's sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleBlit.h"

using namespace engine;

namespace {

class ParticleBlitTest : public ::testing::Test {
 protected:
  Image target{40, 40, {0, 0, 0, 255}};
  Texture solid{Image(8, 8, {255, 255, 255, 255}), FilterMode::Point};
  bool Drawn(int x, int y) const { return target.GetPixel(x, y).r != 0; }
};

TEST_F(ParticleBlitTest, CoversThePixelsWhoseCentresLieInsideTheTurnedSquare) {
  BlitParticle(target, solid, 20, 20, 8, 0, Color::White());
  for (int i = 16; i < 24; ++i) {
    EXPECT_TRUE(Drawn(i, 16) && Drawn(i, 23) && Drawn(16, i) && Drawn(23, i)) << i;
    EXPECT_FALSE(Drawn(i, 15) || Drawn(i, 24) || Drawn(15, i) || Drawn(24, i)) << i;
  }

  target.Fill({0, 0, 0, 255});
  BlitParticle(target, solid, 20, 20, 8, 45, Color::White());
  EXPECT_TRUE(Drawn(20, 24));  // towards a corner of the turned square
  EXPECT_TRUE(Drawn(24, 20));
  EXPECT_FALSE(Drawn(16, 16));  // the unturned square's corner is now outside
  EXPECT_FALSE(Drawn(23, 23));
}

TEST_F(ParticleBlitTest, TintsAndBlendsOverWhatIsThere) {
  BlitParticle(target, solid, 20, 20, 8, 0, {1, 0, 0, 0.5f});
  const Color32 over = target.GetPixel(20, 20);
  EXPECT_NEAR(over.r, 128, 1);
  EXPECT_EQ(over.g, 0);
  EXPECT_EQ(over.a, 255);

  Image clear(40, 40);  // transparent: alpha builds up for a later composite
  BlitParticle(clear, solid, 20, 20, 8, 0, {1, 1, 1, 0.5f});
  EXPECT_NEAR(clear.GetPixel(20, 20).a, 128, 1);

  Image holes(8, 8, {255, 255, 255, 0});
  holes.SetPixel(0, 0, {255, 255, 255, 255});
  Texture mostlyClear(holes, FilterMode::Point);
  target.Fill({0, 0, 0, 255});
  BlitParticle(target, mostlyClear, 20, 20, 8, 0, Color::White());
  EXPECT_TRUE(Drawn(16, 16));
  EXPECT_FALSE(Drawn(20, 20));
}

TEST_F(ParticleBlitTest, LargeSpritesAndBadInputStayWellBehaved) {
  Texture tiny{Image(4, 4, {255, 255, 255, 255})};
  BlitParticle(target, tiny, 20, 20, 20, 0, Color::White());  // larger than the texture
  EXPECT_TRUE(Drawn(11, 11));
  EXPECT_TRUE(Drawn(28, 28));
  EXPECT_FALSE(Drawn(9, 20));

  target.Fill({0, 0, 0, 255});
  BlitParticle(target, solid, NAN, 20, 8, 0, Color::White());
  BlitParticle(target, solid, 20, 20, INFINITY, 0, Color::White());
  BlitParticle(target, solid, 20, 20, 8, NAN, Color::White());
  BlitParticle(target, solid, -100, 500, 8, 0, Color::White());  // off the target
  BlitParticle(target, Texture(), 20, 20, 8, 0, Color::White());
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_FALSE(Drawn(x, y)) << x << "," << y;
}

}  // namespace
