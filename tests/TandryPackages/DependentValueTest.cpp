/*
 * Checks how a level becomes a number between min and max, with levels clamped or looped, integer
 * results rounded and randomness blended in, and how GetPercent turns a value into a share of max.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TandryPackages/Tech/DependentValue.h"
#include "engine/core/Log.h"

namespace {

struct LevelCase {
  int level;
  float expected;
};

TEST(DependentValueTest, LevelWalksTheCurveBetweenMinAndMax) {
  DependentFloat v;
  v.min = 10;
  v.max = 20;
  v.start = 1;
  v.maxLevel = 11;
  // Progress is (level - start) / (maxLevel - start): level 6 gives 5 / 10, so 15.
  const LevelCase clamped[] = {{1, 10}, {6, 15}, {11, 20}, {30, 20}, {-4, 10}};
  for (auto c : clamped) EXPECT_FLOAT_EQ(v.GetValue(c.level), c.expected) << "level " << c.level;

  v.loopP = true;
  // Looping keeps the fractional part. Level 11 has progress 1 and wraps to 0, giving 10; level 0
  // has -0.1 and wraps to 0.9, giving 19.
  const LevelCase looped[] = {{6, 15}, {11, 10}, {16, 15}, {0, 19}};
  for (auto c : looped) EXPECT_NEAR(v.GetValue(c.level), c.expected, 1e-4f) << "looped level " << c.level;
}

// 2.5 becomes 2, while 3.5 becomes 4.
TEST(DependentValueTest, IntRoundsHalvesToEven) {
  struct Case {
    int max, level, expected;
  };
  // Level 4 of 0..8 is exactly halfway.
  const Case cases[] = {{5, 4, 2}, {7, 4, 4}, {3, 4, 2}, {5, 2, 1}, {5, 8, 5}};
  for (const Case& c : cases) {
    DependentInt v;
    v.min = 0;
    v.max = c.max;
    v.start = 0;
    v.maxLevel = 8;
    EXPECT_EQ(v.GetValue(c.level), c.expected) << "max " << c.max << " level " << c.level;
  }
}

TEST(DependentValueTest, RandomnessBlendsTowardsTheInjectedSource) {
  // The same seed gives the same draws, so twin predicts source as long as each GetValue takes
  // exactly one.
  engine::Random source(99), twin(99);
  DependentFloat v;
  v.min = 0;
  v.max = 100;
  v.start = 0;
  v.maxLevel = 4;
  v.SetRandom(source);
  v.randomness = engine::AnimationCurve::Constant(0, 1, 1);
  EXPECT_FLOAT_EQ(v.GetValue(1), 100 * twin.Value());
  v.randomness = engine::AnimationCurve::Constant(0, 1, 0.5f);
  // Level 2 of 4 is 0.5, moved half way to the draw: a draw of 0.9 gives 70.
  EXPECT_FLOAT_EQ(v.GetValue(2), 100 * (0.5f + 0.5f * (twin.Value() - 0.5f)));
}

TEST(DependentValueTest, DegenerateLevelRangeGivesEndsNotNaN) {
  engine::LogCapture log;
  DependentFloat v;
  v.min = 1;
  v.max = 3;
  // Dividing by the empty range would be 0 / 0 at level 5.
  v.start = v.maxLevel = 5;
  EXPECT_FLOAT_EQ(v.GetValue(5), 3.0f);
  EXPECT_FLOAT_EQ(v.GetValue(2), 1.0f);
  EXPECT_TRUE(log.Contains("maxLevel equals start", engine::LogLevel::Warning));
}

TEST(DependentValueTest, PercentOfMax) {
  DependentInt v;
  v.max = 20;
  EXPECT_FLOAT_EQ(v.GetPercent(5), 0.25f);
  EXPECT_FLOAT_EQ(v.GetPercent(30), 1.0f);
  EXPECT_FLOAT_EQ(v.GetPercent(-1), 0.0f);
  v.max = 0;
  EXPECT_FALSE(std::isnan(v.GetPercent(0)));
  EXPECT_FLOAT_EQ(v.GetPercent(0), 0.0f);
}

}  // namespace
