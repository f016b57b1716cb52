// The pick by weight: the walk in adding order, the odds over many draws, zero and negative weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TandryPackages/Tech/WeightedRandomizer.h"
#include "engine/core/Log.h"

namespace {

using TandryPackages::Tech::WeightedRandomizer;

TEST(WeightedRandomizer, DrawsWalkTheElementsInAddingOrder) {
  WeightedRandomizer<std::string> w;
  w.AddElement("a", 1);
  w.AddElement("b", 3);
  EXPECT_EQ(w.Sum(), 4);
  // Draws run from 1 to the sum. "a" with weight 1 owns 1, and "b" with weight 3 owns 2 to 4.
  EXPECT_EQ(w.Pick(1), "a");
  for (int r : {2, 3, 4}) EXPECT_EQ(w.Pick(r), "b") << r;
  w.AddElement("a", 5);  // the same element again: its weight is replaced
  EXPECT_EQ(w.Count(), 2);
  // 5 + 3: the old weight of 1 is gone, not added to.
  EXPECT_EQ(w.Sum(), 8);
}

TEST(WeightedRandomizer, ManyDrawsFollowTheWeights) {
  WeightedRandomizer<int> w;
  const int weights[] = {1, 2, 3, 4, 0};
  for (int i = 0; i < 5; ++i) w.AddElement(i, weights[i]);
  // A fixed seed makes the counts repeatable, so the statistical bounds below cannot fail by
  // chance from run to run.
  engine::Random random(2024);
  constexpr int kDraws = 40000;
  int counts[5] = {};
  for (int n = 0; n < kDraws; ++n) {
    auto e = w.TakeOne(random);
    ASSERT_TRUE(e.has_value());
    ++counts[*e];
  }
  EXPECT_EQ(counts[4], 0) << "a weight of 0 is never drawn";
  for (int i = 0; i < 4; ++i) {
    // The weights add up to 10. Element 0 has p = 0.1, so 4000 draws are expected with a sigma of
    // 60, and 240 either way is accepted.
    const double p = weights[i] / 10.0;
    const double sigma = std::sqrt(kDraws * p * (1 - p));
    EXPECT_NEAR(counts[i], kDraws * p, 4 * sigma) << "element " << i;
  }
  EXPECT_EQ(w.Count(), 5) << "drawing leaves every element in";
}

TEST(WeightedRandomizer, NothingToDrawGivesNone) {
  WeightedRandomizer<int> w;
  engine::Random random(1);
  EXPECT_FALSE(w.TakeOne(random));
  w.AddElement(1, 0);
  // An element is present, but a sum of 0 leaves nothing to draw, just as with an empty set.
  EXPECT_FALSE(w.TakeOne(random));
  engine::LogCapture log;
  w.AddElement(2, -5);
  EXPECT_TRUE(log.Contains("negative", engine::LogLevel::Warning));
  EXPECT_EQ(w.Sum(), 0) << "a negative weight counts as 0";
  EXPECT_FALSE(w.TakeOne(random));
}

}  // namespace
