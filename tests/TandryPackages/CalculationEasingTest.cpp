/*
 * Checks the easing functions looked up by enum value, and their derivatives, by calling them with
 * a start, an end and a progress. Hand-picked cases cover falling ranges and progress outside
 * 0..1, and a table pins each ease at a quarter and at both ends. The derivatives are compared
 * with slopes measured on the functions themselves, so that test relies on the table for the
 * curves being right. Numbers outside the enum must still give a function that can be called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TandryPackages/Tech/CalculationEasing.h"
#include "engine/core/Log.h"

namespace {

using TandryPackages::Tech::CalculationEasing;
using TandryPackages::Tech::Ease;
using TandryPackages::Tech::kEaseCount;

float Call(Ease e, float start, float end, float value) {
  return CalculationEasing::GetEasingFunction(e)(start, end, value);
}

TEST(CalculationEasingTest, NamedCases) {
  // Progress squared times the range: 0.25 * 10 = 2.5. At progress 2 further down, the same
  // formula gives 4 * 10 = 40.
  EXPECT_FLOAT_EQ(Call(Ease::EaseInQuad, 0, 10, 0.5f), 2.5f);
  // Linear holds at its ends: 1.5 gives 10 and not 15, and -0.5 on the range 4..8 gives 4 and not
  // 2.
  EXPECT_FLOAT_EQ(Call(Ease::Linear, 0, 10, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Call(Ease::Linear, 4, 8, -0.5f), 4.0f);
  EXPECT_FLOAT_EQ(Call(Ease::Spring, 0, 1, 0), 0.0f);
  EXPECT_FLOAT_EQ(Call(Ease::Spring, 0, 1, 1), 1.0f);
  // Spring clamps its progress; the other eases extrapolate.
  EXPECT_FLOAT_EQ(Call(Ease::Spring, 0, 1, 2), 1.0f);
  EXPECT_FLOAT_EQ(Call(Ease::EaseInQuad, 0, 10, 2), 40.0f);
  // A falling range runs the same curve downwards.
  EXPECT_FLOAT_EQ(Call(Ease::EaseInQuad, 10, 0, 0.5f), 7.5f);
}

// Every ease at progress 0.25 on the range 3..7, from the classic formulas worked out
// independently of the engine's implementation.
TEST(CalculationEasingTest, EveryEaseAtAQuarter) {
  struct Case {
    Ease ease;
    float curve;  // the 0..1 curve value at 0.25
  };
  // For example, EaseInQuad is 0.25 squared, 0.0625, and EaseOutQuad is 1 - 0.75 squared, 0.4375.
  // Some back and elastic entries are negative because those curves dip below the start before
  // they rise.
  const Case cases[] = {
      {Ease::EaseInQuad, 0.0625f},           {Ease::EaseOutQuad, 0.4375f},
      {Ease::EaseInOutQuad, 0.125f},         {Ease::EaseInCubic, 0.015625f},
      {Ease::EaseOutCubic, 0.578125f},       {Ease::EaseInOutCubic, 0.0625f},
      {Ease::EaseInQuart, 0.00390625f},      {Ease::EaseOutQuart, 0.68359375f},
      {Ease::EaseInOutQuart, 0.03125f},      {Ease::EaseInQuint, 0.0009765625f},
      {Ease::EaseOutQuint, 0.762695312f},    {Ease::EaseInOutQuint, 0.015625f},
      {Ease::EaseInSine, 0.0761204675f},     {Ease::EaseOutSine, 0.382683432f},
      {Ease::EaseInOutSine, 0.146446609f},   {Ease::EaseInExpo, 0.00552427173f},
      {Ease::EaseOutExpo, 0.823223305f},     {Ease::EaseInOutExpo, 0.015625f},
      {Ease::EaseInCirc, 0.0317541634f},     {Ease::EaseOutCirc, 0.661437828f},
      {Ease::EaseInOutCirc, 0.0669872981f},  {Ease::Linear, 0.25f},
      {Ease::Spring, 0.663336709f},          {Ease::EaseInBounce, 0.02734375f},
      {Ease::EaseOutBounce, 0.47265625f},    {Ease::EaseInOutBounce, 0.1171875f},
      {Ease::EaseInBack, -0.0641365625f},    {Ease::EaseOutBack, 0.817409688f},
      {Ease::EaseInOutBack, -0.0996818437f}, {Ease::EaseInElastic, -0.00552427173f},
      {Ease::EaseOutElastic, 0.911611652f},  {Ease::EaseInOutElastic, -0.0078125f},
  };
  // An ease added to the enum count without a row here stops the build. It compares counts only,
  // so a row listed twice in place of another would pass.
  static_assert(std::size(cases) == kEaseCount);
  for (const Case& c : cases) {
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)));
    EXPECT_NEAR(Call(c.ease, 3, 7, 0.25f), 3 + 4 * c.curve, 2e-5f);
    // The ends must be exact. The plain exponential formula gives 2^-10 at progress 0, which would
    // move the start from 3 to about 3.0039, far outside this tolerance.
    EXPECT_NEAR(Call(c.ease, 3, 7, 0.0f), 3.0f, 1e-5f);
    EXPECT_NEAR(Call(c.ease, 3, 7, 1.0f), 7.0f, 1e-5f);
  }
}

// Away from the bounce breakpoints, where the slope jumps.
constexpr float kSlopeSamples[] = {0.07f, 0.2f, 0.3f, 0.42f, 0.58f, 0.7f, 0.8f, 0.88f, 0.93f};

TEST(CalculationEasingTest, DerivativeMatchesNumericDifferenceForEveryEase) {
  // Small enough to follow the curve, yet large enough for float results: a rounding error of
  // about 2.4e-7 near 5, divided by 2h, adds only about 1e-4 to the slope.
  constexpr float h = 1e-3f;
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    auto f = CalculationEasing::GetEasingFunction(e);
    auto df = CalculationEasing::GetEasingFunctionDerivative(e);
    for (float v : kSlopeSamples) {
      SCOPED_TRACE("ease " + std::to_string(i) + " at " + std::to_string(v));
      double numeric = (static_cast<double>(f(2, 5, v + h)) - f(2, 5, v - h)) / (2.0 * h);
      // The fixed part of the tolerance covers nearly flat stretches, and the one percent covers
      // steep ones, where the error grows with the slope.
      EXPECT_NEAR(df(2, 5, v), numeric, 5e-2 + 1e-2 * std::fabs(numeric));
    }
  }
}

TEST(CalculationEasingTest, UnknownEaseLogsAndFallsBackToLinear) {
  engine::LogCapture log;
  auto f = CalculationEasing::GetEasingFunction(static_cast<Ease>(40));
  // Stops the test here on null, since the next line calls through the pointer.
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f(0, 10, 0.3f), 3.0f);
  EXPECT_TRUE(log.Contains("unknown ease 40", engine::LogLevel::Error));
  EXPECT_NE(CalculationEasing::GetEasingFunctionDerivative(static_cast<Ease>(-1)), nullptr);
}

}  // namespace
