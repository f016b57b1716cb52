/*
 * Pins down what AnimationCurve returns between, on and outside its keys, and how its key list
 * takes additions and removals. Keys are written as time, value, in tangent, out tangent. Each
 * test builds its own curves, so none depends on another's keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, FactoriesShapeAndClampOutsideTheKeys) {
  AnimationCurve linear = AnimationCurve::Linear();
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.8f), 0.8f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-3.0f), 0.0f);
  EXPECT_FLOAT_EQ(linear.Evaluate(7.0f), 1.0f);

  // The arguments are start time, start value, end time, end value: halfway from (2, 10) to (4, 0)
  // the value is 5.
  AnimationCurve slope = AnimationCurve::Linear(2, 10, 4, 0);
  EXPECT_FLOAT_EQ(slope.Evaluate(3.0f), 5.0f);

  AnimationCurve ease = AnimationCurve::EaseInOut();
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // smoothstep
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

  AnimationCurve flat = AnimationCurve::Constant(0, 1, 3.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.6f), 3.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(-1.0f), 3.5f);
}

TEST(AnimationCurveTest, HermiteUsesTangentsScaledBySegmentLength) {
  // The outer tangents, 0 and 9, take no part; reading the wrong side of a key would change the
  // expected 5.25.
  AnimationCurve c({{1, 2, 0, 4}, {3, 6, -1, 9}});
  // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125, segment length 2.
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 0.5f * 2 + 0.125f * 2 * 4 + 0.5f * 6 - 0.125f * 2 * -1);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(3.0f), 6.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite out tangent holds the value 1 for the whole segment, and the jump to 5 comes
  // exactly at the next key's time.
  AnimationCurve c({{0, 1, 0, inf}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndBadKeysAreRefused) {
  engine::LogCapture log;
  AnimationCurve c;
  // AddKey returns the index after sorting: time 0 goes in front of time 1, and 0.5 lands between
  // them at 1. A time already taken, or NaN, which has no place in the order, gives -1.
  EXPECT_EQ(c.AddKey({1, 10, 0, 0}), 0);
  EXPECT_EQ(c.AddKey({0, 0, 0, 0}), 0);
  EXPECT_EQ(c.AddKey({0.5f, 5, 0, 0}), 1);
  EXPECT_EQ(c.AddKey({0.5f, 99, 0, 0}), -1);
  EXPECT_EQ(c.AddKey({std::nanf(""), 1, 0, 0}), -1);
  // One warning for each refused key; the key already at 0.5 keeps its value 5.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  ASSERT_EQ(c.length(), 3u);
  EXPECT_FLOAT_EQ(c[0].time, 0.0f);
  EXPECT_FLOAT_EQ(c[1].value, 5.0f);
  EXPECT_FLOAT_EQ(c[2].time, 1.0f);
  c.RemoveKey(7);
  EXPECT_EQ(c.length(), 3u);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  EXPECT_FLOAT_EQ(empty.Evaluate(0.5f), 0.0f);
  AnimationCurve one({{0.3f, 4, 0, 0}});
  EXPECT_FLOAT_EQ(one.Evaluate(-1), 4.0f);
  EXPECT_FLOAT_EQ(one.Evaluate(9), 4.0f);
  // NaN compares false with every key time, yet the result must still be the key's value and not
  // NaN.
  EXPECT_FLOAT_EQ(one.Evaluate(std::nanf("")), 4.0f);
}

TEST(AnimationCurveTest, AddKeyByValueFollowsNeighbours) {
  // The new key takes the slope between its neighbours, (2 - 0) / (2 - 0) = 1, so a point added on
  // a straight line leaves it straight.
  AnimationCurve c({{0, 0, 1, 1}, {2, 2, 1, 1}});
  int i = c.AddKey(1.0f, 1.0f);
  ASSERT_EQ(i, 1);
  EXPECT_FLOAT_EQ(c[1].inTangent, 1.0f);
  EXPECT_FLOAT_EQ(c[1].outTangent, 1.0f);
  EXPECT_NEAR(c.Evaluate(1.5f), 1.5f, 1e-6f);
}

}  // namespace
