/*
 * Checks the easing functions and their derivatives, partly by looping over every ease type and
 * partly against single known values. The loops cover end points, the middle of the in-out eases,
 * and slopes compared with a numeric difference. The remaining tests cover overshoot and a type
 * outside the enum. SCOPED_TRACE names the ease in the loops, since a failed line alone would not
 * tell which one broke.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Easing.h"
#include "engine/math/Vector.h"

namespace {

using engine::EaseType;

// Relies on the enum values running from 0 to kEaseTypeCount - 1 without gaps.
EaseType TypeAt(int i) { return static_cast<EaseType>(i); }

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < engine::kEaseTypeCount; ++i) {
    SCOPED_TRACE(std::string(engine::EaseName(TypeAt(i))));
    EXPECT_NEAR(engine::Evaluate(TypeAt(i), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(TypeAt(i), 1.0f), 1.0f, 1e-6f);
    // The two halves of the in-out eases must meet in the middle.
    if (engine::EaseName(TypeAt(i)).starts_with("InOut")) {
      EXPECT_NEAR(engine::Evaluate(TypeAt(i), 0.5f), 0.5f, 1e-6f);
      // Just under 0.5 the first half of the formula is in use. The tolerance is wider because an
      // ease can be very steep here: a circular one is still about 0.001 short of the middle.
      EXPECT_NEAR(engine::Evaluate(TypeAt(i), 0.5f - 1e-6f), 0.5f, 5e-3f);
    }
  }
}

// Values worked out by hand from the classic formulas.
TEST(EasingTest, KnownValues) {
  struct Case {
    EaseType type;
    float t;
    float expected;
  };
  // Some of the sums: InOutQuart at 0.75 has half of its second half left, 0.5^4 = 0.0625, which
  // is halved and taken from 1. OutBounce at 0.2 is still on the first arc, 7.5625 * t^2, and
  // InBounce is OutBounce mirrored, 1 - OutBounce(1 - t).
  const Case cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},
      {EaseType::InQuad, 0.5f, 0.25f},
      {EaseType::OutQuad, 0.5f, 0.75f},
      {EaseType::InOutCubic, 0.25f, 0.0625f},
      {EaseType::InOutQuart, 0.75f, 1.0f - 0.5f * 0.0625f},
      {EaseType::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(engine::kPi / 4))},
      {EaseType::OutCirc, 0.5f, 0.8660254f},
      {EaseType::OutExpo, 0.5f, 0.96875f},
      {EaseType::InExpo, 0.5f, 0.03125f},
      {EaseType::InBack, 0.5f, -0.0876975f},
      {EaseType::InOutBack, 0.25f, 0.5f * 0.25f * (3.5949095f * 0.5f - 2.5949095f)},
      {EaseType::InElastic, 0.5f, -0.015625f},
      {EaseType::OutBounce, 0.5f, 0.765625f},
      {EaseType::OutBounce, 0.2f, 7.5625f * 0.04f},
      {EaseType::InBounce, 0.5f, 1.0f - 0.765625f},
      {EaseType::InOutBounce, 0.75f, 0.5f + 0.5f * 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.type)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(engine::Evaluate(c.type, c.t), c.expected, 1e-5f);
  }
}

TEST(EasingTest, BackAndElasticOvershoot) {
  // Back dips below 0 before rising; out-elastic passes 1 before settling.
  EXPECT_LT(engine::Evaluate(EaseType::InBack, 0.3f), 0.0f);
  EXPECT_GT(engine::Evaluate(EaseType::OutBack, 0.7f), 1.0f);
  // In the classic formula the first swing peaks near 0.15, at about 1.35.
  EXPECT_GT(engine::Evaluate(EaseType::OutElastic, 0.15f), 1.0f);
}

// Progress points clear of the bounce breakpoints, where the slope jumps.
constexpr float kSlopeSamples[] = {0.07f, 0.2f, 0.3f, 0.42f, 0.58f, 0.7f, 0.8f, 0.88f, 0.93f};

TEST(EasingTest, DerivativeMatchesNumericDifference) {
  // Small enough for the difference to follow the curve, large enough that float rounding in
  // Evaluate, divided by 2h, stays far below the tolerance. The samples lie further than h from 0
  // and 1, so neither point leaves the range.
  constexpr double h = 1e-3;
  for (int i = 0; i < engine::kEaseTypeCount; ++i) {
    EaseType type = TypeAt(i);
    for (float t : kSlopeSamples) {
      SCOPED_TRACE(std::string(engine::EaseName(type)) + " at " + std::to_string(t));
      double numeric = (static_cast<double>(engine::Evaluate(type, t + static_cast<float>(h))) -
                        engine::Evaluate(type, t - static_cast<float>(h))) /
                       (2 * h);
      double analytic = engine::EvaluateDerivative(type, t);
      // The fixed part covers slopes near zero, the relative part steep ones.
      EXPECT_NEAR(analytic, numeric, 2e-2 + 1e-2 * std::fabs(numeric));
    }
  }
}

TEST(EasingTest, UnknownTypeReadsLinear) {
  EaseType bogus = static_cast<EaseType>(99);
  // An unknown type passes progress through unchanged, and its slope must agree: 1.
  EXPECT_FLOAT_EQ(engine::Evaluate(bogus, 0.4f), 0.4f);
  EXPECT_FLOAT_EQ(engine::EvaluateDerivative(bogus, 0.4f), 1.0f);
}

}  // namespace
