/*
 * Drives an animation component frame by frame, 60 frames to the second, and reads the result from
 * its transform and alpha callbacks. The shared data holds the timing and the value records; at
 * the current progress, position values are added to the starting pose, scale values multiply it
 * and alpha goes to a callback. Tests fill in the data, call StartAnimation and then step. Delays,
 * restarts, loops and stopping are checked through the pose they leave.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SceneFixture.h"
#include "TandryPackages/Tech/EasedAnimation.h"
#include "engine/core/Log.h"

namespace {

using TandryPackages::Tech::AnimationData;
using TandryPackages::Tech::EasedAnimation;
using TandryPackages::Tech::FloatData;

// Method 0 reads the curve at the current progress and multiplies the result by the multiplier.
FloatData CurveData(engine::AnimationCurve curve, float multiplier = 1) {
  FloatData d;
  d.toggle = true;
  d.methodChoice = 0;
  d.curve = std::move(curve);
  d.multiplier = multiplier;
  return d;
}

// Method 1 reaches the end value at half the progress and is back at the start value at 1. From 2
// to 6, progress 0.25 is half of the way out and gives 4.
FloatData ThereAndBack(float start, float end) {
  FloatData d;
  d.toggle = true;
  d.methodChoice = 1;
  d.startValue = start;
  d.endValue = end;
  return d;
}

TEST(FloatDataTest, ValueByMethod) {
  // A record that is not switched on gives 0, which leaves a position unchanged when added.
  FloatData off;
  EXPECT_FLOAT_EQ(off.Value(0.5f), 0.0f);
  FloatData trip = ThereAndBack(2, 6);
  EXPECT_FLOAT_EQ(trip.Value(0.0f), 2.0f);
  EXPECT_FLOAT_EQ(trip.Value(0.25f), 4.0f);
  EXPECT_FLOAT_EQ(trip.Value(0.5f), 6.0f);
  EXPECT_FLOAT_EQ(trip.Value(0.75f), 4.0f);
  EXPECT_FLOAT_EQ(trip.Value(1.0f), 2.0f);
  FloatData curve = CurveData(engine::AnimationCurve::Linear(), 3);
  EXPECT_FLOAT_EQ(curve.Value(0.5f), 1.5f);
}

class EasedAnimationTest : public tandry_test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    object = engine::CreateObject("Animated");
    // The position differs on each axis and the scale is not 1, so a value written directly, or to
    // the wrong axis, would not match the expected pose.
    object->transform().setLocalPosition({1, 2, 3});
    object->transform().setLocalScale({2, 2, 2});
    anim = object->AddComponent<EasedAnimation>();
    data = std::make_shared<AnimationData>();
    anim->animationData = data;
  }
  engine::Transform& T() { return object->transform(); }
  engine::GameObject* object = nullptr;
  EasedAnimation* anim = nullptr;
  std::shared_ptr<AnimationData> data;
};

TEST_F(EasedAnimationTest, OffsetsApplyToTheStartingPose) {
  data->duration = 1;
  data->position.toggle = true;
  data->position.xData = CurveData(engine::AnimationCurve::Linear(), 4);
  data->scale.toggle = true;
  data->scale.xyzData = ThereAndBack(1, 3);
  // Outside the 0..1 range of the alpha record, so a callback that never ran cannot pass for a
  // real value.
  float alpha = -1;
  anim->image = [&](float a) { alpha = a; };
  data->alpha = ThereAndBack(0, 1);

  anim->StartAnimation();
  EXPECT_TRUE(anim->Initialized());
  // At progress 0.5 the x offset is 0.5 * 4 = 2, and the scale trip from 1 to 3 is at its peak, so
  // the scale is 2 * 3 = 6.
  Step(30);  // half way
  EXPECT_NEAR(anim->percentage(), 0.5f, 0.02f);
  EXPECT_NEAR(T().localPosition().x, 1 + 2.0f, 0.1f);
  EXPECT_FLOAT_EQ(T().localPosition().y, 2.0f);  // y's record is off: no offset
  EXPECT_NEAR(T().localScale().x, 2 * 3.0f, 0.15f);
  EXPECT_NEAR(alpha, 1.0f, 0.05f);
  // Seventy frames in all, past the end of the one second. Progress must stop exactly at 1, so x
  // ends at 1 + 4 = 5 and the scale trip is back at its factor of 1.
  Step(40);
  EXPECT_FLOAT_EQ(anim->percentage(), 1.0f);
  EXPECT_NEAR(T().localPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(T().localScale().z, 2.0f, 1e-4f);
  EXPECT_NEAR(alpha, 0.0f, 1e-4f);
  EXPECT_EQ(anim->positionOrigin(), engine::Vector3(1, 2, 3));
}

TEST_F(EasedAnimationTest, CanvasGroupTakesTheAlphaBeforeTheImage) {
  data->alpha = CurveData(engine::AnimationCurve::Constant(0, 1, 0.25f));
  float group = -1, image = -1;
  anim->canvasGroup = [&](float a) { group = a; };
  anim->image = [&](float a) { image = a; };
  anim->StartAnimation();
  Step(2);
  EXPECT_FLOAT_EQ(group, 0.25f);
  // Still the starting -1: with a canvas group present the image callback is not called at all.
  EXPECT_FLOAT_EQ(image, -1.0f);
}

TEST_F(EasedAnimationTest, ZeroLengthAnimationPhaseIsSkipped) {
  data->duration = 0;
  data->beforeDelay = 0.1f;
  data->afterDelay = 0.1f;
  data->position.toggle = true;
  data->position.xyzData = CurveData(engine::AnimationCurve::Constant(0, 1, 7));
  anim->StartAnimation();
  // Half a second outlasts both delays, 0.2 s together. Had the curve been applied even once, each
  // axis would be 7 higher.
  Step(30);
  EXPECT_EQ(T().localPosition(), engine::Vector3(1, 2, 3));
}

TEST_F(EasedAnimationTest, NothingMovesDuringTheBeforeDelay) {
  data->beforeDelay = 0.5f;
  data->duration = 0.5f;
  data->position.toggle = true;
  data->position.zData = CurveData(engine::AnimationCurve::Constant(0, 1, 10));
  anim->StartAnimation();
  // 25 frames are about 0.42 s, still inside the delay; ten more make about 0.58 s, and z jumps to
  // 3 + 10.
  Step(25);
  EXPECT_FLOAT_EQ(T().localPosition().z, 3.0f);
  Step(10);
  EXPECT_FLOAT_EQ(T().localPosition().z, 13.0f);
}

TEST_F(EasedAnimationTest, SpinRunsAtItsRateEvenWhenStartedTwice) {
  data->duration = 1;
  data->rotate.toggle = true;
  data->rotate.rotate = {0, 45, 0};
  data->rotate.multiplier = 2;
  anim->StartAnimation();
  Step(3);
  engine::Quaternion before = T().localRotation();
  anim->StartAnimation();  // restarts: one roll, not two
  // Two rolls at once would turn about 93 degrees instead of 46.5. Both lie below 180, so Angle
  // can tell them apart.
  Step(30);
  // 90 degrees per second: the restart's own step plus 30 frames is 31 / 60 s.
  EXPECT_NEAR(engine::Quaternion::Angle(before, T().localRotation()), 90.0f * 31 / 60, 1.0f);
}

TEST_F(EasedAnimationTest, StopKeepsThePoseAndLoopRunsAgain) {
  data->duration = 0.5f;
  data->position.toggle = true;
  data->position.xData = CurveData(engine::AnimationCurve::Linear(), 1);
  // The flag is written into the shared data, so it applies to whatever else uses the same data
  // object.
  anim->Loop(true);
  EXPECT_TRUE(data->loop);
  anim->StartAnimation();
  // The second pass has run 0.25 s of its 0.5 s, so x is 1 + 0.5. Offsets keep counting from the
  // original pose; from the end of the first pass x would be 2.5.
  Step(45);  // 0.75 s: a quarter into the second pass
  EXPECT_NEAR(T().localPosition().x, 1.5f, 0.05f);
  anim->StopAnimation();
  EXPECT_FLOAT_EQ(anim->percentage(), 0.0f);
  // Stopping resets the progress but not the position. A pass left running would move x during the
  // next 20 frames.
  float held = T().localPosition().x;
  Step(20);
  EXPECT_FLOAT_EQ(T().localPosition().x, held);
}

TEST_F(EasedAnimationTest, LoopWithNothingToWaitOnDoesNotFreeze) {
  data->duration = 0;
  data->loop = true;
  anim->StartAnimation();  // would never return if the loop did not yield
  anim->animated = false;
  data->duration = 1;
  Step(5);
  // Getting here is the whole check, as a loop that never yields would hang the test and not fail
  // an expectation.
  SUCCEED();
}

TEST_F(EasedAnimationTest, LaunchAtStartAndMissingData) {
  auto* other = engine::CreateObject("Other")->AddComponent<EasedAnimation>();
  // Set after AddComponent but before the first Step, which is when the component starts and reads
  // it.
  other->launchAtStart = true;
  other->animationData = data;
  data->duration = 1;
  EXPECT_FALSE(other->Initialized());
  Step();
  EXPECT_TRUE(other->Initialized());

  engine::LogCapture log;
  auto* empty = engine::CreateObject("Empty")->AddComponent<EasedAnimation>();
  empty->StartAnimation();
  EXPECT_TRUE(log.Contains("has no animation data", engine::LogLevel::Error));
  EXPECT_FALSE(empty->Initialized());
}

}  // namespace
