// The reaction smiley of the order bubble: drawn inside its circle, with a mouth that
// reads as a smile or a frown.
#include <gtest/gtest.h>

#include <cmath>

#include "ClientOrder/SmileyFace.h"

namespace {

constexpr int kSize = 200;
constexpr float kCentre = 100, kRadius = 80;
const engine::Color32 kPaper{255, 250, 240, 255};

engine::Image Draw(EClientReaction reaction, int face) {
  engine::Image img(kSize, kSize, kPaper);
  DrawSmiley(img, {kCentre, kCentre}, kRadius, reaction, face);
  return img;
}

// Dark ink, or the red of the tongue.
bool IsMouth(engine::Color32 c) { return (c.r < 120 && c.g < 90 && c.b < 60) || (c.r > 180 && c.g < 120 && c.b < 120); }

// The highest and lowest rows of mouth ink in a column, below the eyes; -1 when there is none.
int MouthTop(const engine::Image& img, int x) {
  for (int y = static_cast<int>(kCentre); y >= 0; --y)
    if (IsMouth(img.GetPixel(x, y))) return y;
  return -1;
}
int MouthBottom(const engine::Image& img, int x) {
  for (int y = 0; y <= static_cast<int>(kCentre); ++y)
    if (IsMouth(img.GetPixel(x, y))) return y;
  return -1;
}

struct Face {
  const char* name;
  EClientReaction reaction;
  int face;
};
const Face kFaces[] = {{"happy", EClientReaction::HAPPY, 0},
                       {"happy with tongue", EClientReaction::HAPPY, 1},
                       {"happy, third look", EClientReaction::HAPPY, 2},
                       {"sad", EClientReaction::SAD, 0},
                       {"sad with a tear", EClientReaction::SAD, 1}};

TEST(SmileyFace, NothingIsDrawnOutsideTheFacesCircle) {
  for (const Face& f : kFaces) {
    SCOPED_TRACE(f.name);
    const engine::Image img = Draw(f.reaction, f.face);
    int spilt = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float d = std::hypot(x + 0.5f - kCentre, y + 0.5f - kCentre);
        // One pixel of the rim's anti-aliased edge is allowed.
        if (d > kRadius + 1 && img.GetPixel(x, y) != kPaper) ++spilt;
      }
    EXPECT_EQ(spilt, 0);
  }
}

// A smile is lowest in the middle, a frown highest there.
TEST(SmileyFace, TheMouthCurvesUpForASmileAndDownForAFrown) {
  const int middle = static_cast<int>(kCentre), side = static_cast<int>(kCentre + 0.2f * kRadius);
  for (const Face& f : kFaces) {
    SCOPED_TRACE(f.name);
    const engine::Image img = Draw(f.reaction, f.face);
    ASSERT_GT(MouthTop(img, middle), 0) << "no mouth";
    ASSERT_GT(MouthTop(img, side), 0) << "no mouth";
    if (f.reaction == EClientReaction::SAD)
      EXPECT_GT(MouthTop(img, middle), MouthTop(img, side));
    else
      EXPECT_LT(MouthBottom(img, middle), MouthBottom(img, side));
  }
}

}  // namespace
