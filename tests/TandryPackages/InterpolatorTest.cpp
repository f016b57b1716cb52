/*
 * Steps interpolators by hand through Upd and checks the values, ends, run lengths and callbacks
 * that result. SetUp fixes the two ends and the length of the run, which is distance divided by
 * speed for the speed-driven types and interpolationTime for the fixed-time one. Upd advances the
 * progress P by the passed time over that length, shapes it and blends the ends. The step that
 * brings P to 1 also fires the done callback, and later steps return the end value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TandryPackages/Tech/FloatCurveInterpolator.h"
#include "TandryPackages/Tech/FloatInterpolator.h"
#include "TandryPackages/Tech/QuaternionCurveInterpolator.h"
#include "TandryPackages/Tech/TimeInterpolator.h"
#include "TandryPackages/Tech/VectorCurveInterpolator.h"
#include "TandryPackages/Tech/VectorLInterpolator.h"
#include "TandryPackages/Tech/VectorSInterpolator.h"
#include "engine/core/Log.h"

namespace {

using namespace TandryPackages::Tech;
using engine::Vector3;

// A fixed-length run with a linear lerp: makes the base algorithm easy to step through.
class FixedTimeFloat : public TimeInterpolator<float> {
 public:
  // The lerp passed here adds no easing, so value progress equals time progress: halfway from 1 to
  // 5 reads 3.
  FixedTimeFloat() : TimeInterpolator(InterpolationFunctions::LerpFloat, InterpolationFunctions::SumFloat) {}
};

TEST(InterpolatorTest, FreshInterpolatorReadsFinished) {
  FloatInterpolator f;
  EXPECT_TRUE(f.IsInterpolated());
  EXPECT_FLOAT_EQ(f.Upd(0.1f), 0.0f);
  // Retargeting a fresh one starts from its (default) end, not from garbage.
  f.SetUp(10.0f);
  EXPECT_FLOAT_EQ(f.A(), 0.0f);
  // The distance from 0 to 10 at the untouched default speed takes 10 seconds, so that speed is 1.
  EXPECT_FLOAT_EQ(f.Time(), 10.0f);
}

TEST(InterpolatorTest, RunWithoutLengthIsDoneAtOnceWithoutCallback) {
  engine::LogCapture log;
  struct Case {
    float from, to, speed;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // In order, distance over speed gives 0, infinity, not-a-number, infinity and -2. None is a
  // usable run length, so each run starts out finished; only the last is negative and accounts for
  // the warning.
  const Case cases[] = {{3, 3, 5}, {0, 4, 0}, {0, 0, 0}, {0, inf, 1}, {0, 4, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " at " + std::to_string(c.speed));
    int calls = 0;
    FloatInterpolator f;
    f.SetUp(c.from, c.to, c.speed, [&] { ++calls; });
    EXPECT_TRUE(f.IsInterpolated());
    // A finished run without length is parked at P = 2 and Time = 1, which keeps later divisions
    // by the length well defined.
    EXPECT_FLOAT_EQ(f.P(), 2.0f);
    EXPECT_FLOAT_EQ(f.Time(), 1.0f);
    EXPECT_EQ(f.Upd(0.5f), c.to);
    EXPECT_EQ(f.Upd(0.5f), c.to);
    EXPECT_EQ(calls, 0);
  }
  EXPECT_TRUE(log.Contains("negative run time", engine::LogLevel::Warning));
}

TEST(InterpolatorTest, DoneFiresOnceOnTheStepThatReachesTheEnd) {
  // The curve reaches only 0.3 at p = 1.2, so the finishing step's value shows that it
  // was computed from the shaped progress rather than snapped to the end.
  FloatCurveInterpolator f;
  // The curve rises 0.25 per unit of progress: p = 0.4, 0.8 and 1.2 give 0.1, 0.2 and 0.3, hence
  // 1, 2 and 3 on the way to 10.
  f.movementCurve = engine::AnimationCurve::Linear(0, 0, 2, 0.5f);
  int calls = 0;
  f.SetUp(0, 10, 10, [&] { ++calls; });  // one second long
  EXPECT_NEAR(f.Upd(0.4f), 1.0f, 1e-5f);
  EXPECT_NEAR(f.Upd(0.4f), 2.0f, 1e-5f);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(f.Upd(0.4f), 3.0f, 1e-5f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(f.IsInterpolated());
  EXPECT_FLOAT_EQ(f.Upd(0.4f), 10.0f);
  EXPECT_FLOAT_EQ(f.Upd(5.0f), 10.0f);
  EXPECT_EQ(calls, 1);
}

TEST(InterpolatorTest, DoneMayChainTheNextRun) {
  FixedTimeFloat f;
  f.interpolationTime = 1;
  int first = 0, second = 0;
  f.SetUp(0, 1, [&] {
    ++first;
    // The callback restarts the interpolator that is calling it. Upd must therefore leave the
    // state alone after the callback, or it would mark the new run as finished.
    f.SetUp(1, 5, [&] { ++second; });
  });
  f.Upd(1.0f);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(f.IsInterpolated());
  EXPECT_FLOAT_EQ(f.Upd(0.5f), 3.0f);
  EXPECT_FLOAT_EQ(f.Upd(0.5f), 5.0f);
  f.Upd(1.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(InterpolatorTest, RetargetContinuesFromTheCurrentValue) {
  FloatInterpolator f;
  f.SetUp(0, 10, 10);
  EXPECT_FLOAT_EQ(f.Upd(0.5f), 5.0f);  // smootherstep(0.5) = 0.5
  f.SetUp(20.0f);
  EXPECT_FLOAT_EQ(f.A(), 5.0f);
  EXPECT_FLOAT_EQ(f.B(), 20.0f);
  // The one-argument SetUp keeps the speed of 10, so the remaining distance of 15 takes 1.5
  // seconds.
  EXPECT_FLOAT_EQ(f.Time(), 1.5f);
  EXPECT_FLOAT_EQ(f.P(), 0.0f);
}

TEST(InterpolatorTest, ShapingOfEachKind) {
  FloatInterpolator smooth;
  smooth.SetUp(0, 1, 1);
  // Smootherstep is 6t^5 - 15t^4 + 10t^3; at t = 0.25 that is 0.00586 - 0.05859 + 0.15625 =
  // 0.10352.
  EXPECT_NEAR(smooth.Upd(0.25f), 0.103515625f, 1e-6f);

  VectorLInterpolator linear;
  linear.SetUp({0, 0, 0}, {3, 4, 0}, 5);  // distance 5: one second
  Vector3 v = linear.Upd(0.25f);
  EXPECT_NEAR(v.x, 0.75f, 1e-6f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);

  VectorSInterpolator smoothVector;
  smoothVector.SetUp({0, 0, 0}, {0, 0, 2}, 2);
  EXPECT_NEAR(smoothVector.Upd(0.25f).z, 2 * 0.103515625f, 1e-6f);

  VectorCurveInterpolator curved;
  curved.movementCurve = engine::AnimationCurve::EaseInOut();
  curved.SetUp({0, 0, 0}, {4, 0, 0}, 4);
  // Ease in and out follows 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(curved.Upd(0.25f).x, 4 * 0.15625f, 1e-6f);
}

TEST(InterpolatorTest, RotationRunsAtDegreesPerSecond) {
  QuaternionCurveInterpolator q;
  engine::Quaternion end = engine::Quaternion::AngleAxis(90, {0, 1, 0});
  q.SetUp(engine::Quaternion::Identity(), end, 45);
  EXPECT_NEAR(q.Time(), 2.0f, 1e-3f);
  engine::Quaternion half = q.Upd(1.0f);
  EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::Identity(), half), 45.0f, 0.05f);
  // The blended rotation has to stay of unit length, otherwise it would scale whatever it is
  // applied to.
  EXPECT_NEAR(std::sqrt(engine::Quaternion::Dot(half, half)), 1.0f, 1e-5f);
}

TEST(InterpolatorTest, TranslateMovesBothEnds) {
  VectorLInterpolator v;
  v.SetUp({0, 0, 0}, {2, 0, 0}, 1);
  v.Upd(1.0f);
  v.Translate({0, 5, 0});
  EXPECT_EQ(v.A(), Vector3(0, 5, 0));
  EXPECT_EQ(v.B(), Vector3(2, 5, 0));
  // Value reflects the shifted ends without another Upd.
  EXPECT_NEAR(v.Value().y, 5.0f, 1e-6f);

  engine::LogCapture log;
  QuaternionCurveInterpolator q;
  engine::Quaternion end = engine::Quaternion::AngleAxis(30, {1, 0, 0});
  q.SetUp(engine::Quaternion::Identity(), end, 10);
  q.Translate(end);
  // Rotations have no translation, so the call only warns and leaves the end as it was.
  EXPECT_EQ(q.B(), end);
  EXPECT_TRUE(log.Contains("cannot be translated", engine::LogLevel::Warning));
}

TEST(InterpolatorTest, ForcedFinishSkipsTheCallback) {
  int calls = 0;
  FixedTimeFloat f;
  f.SetUp(0, 8, [&] { ++calls; });
  f.Upd(0.25f);
  // Finishing by hand parks P at 2, past the end, so the next Upd returns the end value and has no
  // crossing left to announce.
  f.SetInterpolated(true);
  EXPECT_TRUE(f.IsInterpolated());
  EXPECT_FLOAT_EQ(f.P(), 2.0f);
  EXPECT_FLOAT_EQ(f.Upd(0.25f), 8.0f);
  EXPECT_EQ(calls, 0);
}

TEST(InterpolatorTest, TimeRunIgnoresDistance) {
  FixedTimeFloat f;
  f.interpolationTime = 2;
  f.SetUp(0, 1000);
  EXPECT_FLOAT_EQ(f.Upd(1.0f), 500.0f);
}

}  // namespace
