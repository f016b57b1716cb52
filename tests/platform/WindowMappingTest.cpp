#include <gtest/gtest.h>

#include "engine/platform/WindowMapping.h"

namespace {
using engine::FitInside;
using engine::PointerTracker;
using engine::Vector2;
using engine::WindowRect;
using engine::WindowToScreen;

TEST(WindowMapping, FitKeepsTheAspectAndCentres) {
  struct Case {
    int ww, wh, cw, ch;
    WindowRect want;
  } cases[] = {
      {540, 960, 540, 960, {0, 0, 540, 960}},        // same size
      {1080, 960, 540, 960, {270, 0, 540, 960}},     // wide window: bars left and right
      {540, 1200, 540, 960, {0, 120, 540, 960}},     // tall window: bars top and bottom
      {270, 480, 1080, 1920, {0, 0, 270, 480}},      // content larger than the window
      {4096, 4096, 4096, 4095, {0, 0, 4096, 4095}},  // products beyond int range stay exact
      {0, 960, 540, 960, {}},
      {540, 960, 0, 960, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitInside(c.ww, c.wh, c.cw, c.ch), c.want) << c.ww << "x" << c.wh << " <- " << c.cw << "x" << c.ch;
}

TEST(WindowMapping, MouseYIsFlippedToTheBottomLeftOrigin) {
  const WindowRect fit{0, 0, 540, 960};
  // Centre of the top-left window pixel is the top-left screen pixel.
  Vector2 p = WindowToScreen(0.5f, 0.5f, fit, 540, 960);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, 959.5f);
  p = WindowToScreen(539.5f, 959.5f, fit, 540, 960);
  EXPECT_FLOAT_EQ(p.x, 539.5f);
  EXPECT_FLOAT_EQ(p.y, 0.5f);
}

TEST(WindowMapping, MouseThroughLetterboxAndScale) {
  // A 1080x960 window showing a 540x960 screen in its middle half, and a window at
  // half the screen's resolution.
  const WindowRect bars = FitInside(1080, 960, 540, 960);
  Vector2 p = WindowToScreen(270.0f + 100.0f, 200.0f, bars, 540, 960);
  EXPECT_FLOAT_EQ(p.x, 100.0f);
  EXPECT_FLOAT_EQ(p.y, 760.0f);
  const WindowRect half = FitInside(540, 960, 1080, 1920);
  p = WindowToScreen(270.0f, 240.0f, half, 1080, 1920);
  EXPECT_FLOAT_EQ(p.x, 540.0f);
  EXPECT_FLOAT_EQ(p.y, 1440.0f);
  // On the black bars the pointer stays on the picture's edge.
  p = WindowToScreen(10.0f, -50.0f, bars, 540, 960);
  EXPECT_GE(p.x, 0.0f);
  EXPECT_LT(p.y, 960.0f);
  EXPECT_GE(p.y, 959.0f);
}

TEST(PointerTrackerTest, HeldFollowsTheButtonAcrossFrames) {
  PointerTracker t;
  t.Move({10, 20});
  EXPECT_FALSE(t.EndFrame().held);
  t.Press({11, 21});
  auto s = t.EndFrame();
  EXPECT_TRUE(s.held);
  EXPECT_EQ(s.position.x, 11);
  t.Move({40, 50});
  s = t.EndFrame();
  EXPECT_TRUE(s.held);
  EXPECT_EQ(s.position.y, 50);
  t.Release({41, 51});
  EXPECT_FALSE(t.EndFrame().held);
}

TEST(PointerTrackerTest, TapShorterThanAFrameIsHeldForOneFrame) {
  PointerTracker t;
  t.Press({5, 5});
  t.Release({5, 5});
  EXPECT_TRUE(t.EndFrame().held);
  EXPECT_FALSE(t.EndFrame().held);
}

TEST(PointerTrackerTest, FocusLossLiftsTheFinger) {
  PointerTracker t;
  t.Press({5, 5});
  t.EndFrame();
  t.Cancel();
  EXPECT_FALSE(t.EndFrame().held);
  // The release that arrives after focus comes back is harmless.
  t.Release({6, 6});
  EXPECT_FALSE(t.EndFrame().held);
}

TEST(FingerIdsTest, FirstFingerIsThePointerOthersCountUpAndIdsComeBack) {
  engine::FingerIds ids;
  EXPECT_EQ(ids.Land(9001, true), 0);   // the first finger drives the pointer
  EXPECT_EQ(ids.Land(9002, true), 1);   // the pointer is taken: next free id
  EXPECT_EQ(ids.Land(9001, true), 0);   // a repeated landing keeps its id
  EXPECT_EQ(ids.Land(9003, false), 2);  // the mouse holds the pointer
  EXPECT_TRUE(ids.PointerTaken());
  EXPECT_EQ(ids.Lift(9001), 0);
  EXPECT_FALSE(ids.PointerTaken());
  EXPECT_EQ(ids.Find(9001), -1);
  EXPECT_EQ(ids.Lift(9001), -1);        // a lift the tracker never saw land
  EXPECT_EQ(ids.Land(9004, false), 3);  // the mouse is down: finger 0 stays free
  EXPECT_EQ(ids.Land(9005, true), 0);   // and is taken by the next finger when it is not
  for (int64_t os = 100; os < 100 + engine::FingerIds::kMaxFingers; ++os) ids.Land(os, true);
  EXPECT_EQ(ids.Land(999, true), -1);  // a full hand
  ids.Clear();
  EXPECT_EQ(ids.Land(999, true), 0);
}

TEST(FramePacerTest, KeepsTheRhythmAndDropsDebt) {
  engine::FramePacer p(50.0);  // 20 ms frames
  EXPECT_DOUBLE_EQ(p.SleepBeforeNextFrame(1.000), 0.0);
  EXPECT_NEAR(p.SleepBeforeNextFrame(1.005), 0.015, 1e-9);  // a 5 ms frame sleeps the rest
  EXPECT_NEAR(p.SleepBeforeNextFrame(1.045), 0.0, 1e-9);    // 5 ms late: no sleep, deadline kept
  EXPECT_NEAR(p.SleepBeforeNextFrame(1.050), 0.010, 1e-9);  // and the rhythm comes back
  // A half-second stall: no burst of catch-up frames afterwards.
  EXPECT_DOUBLE_EQ(p.SleepBeforeNextFrame(1.600), 0.0);
  EXPECT_NEAR(p.SleepBeforeNextFrame(1.605), 0.015, 1e-9);
}

}  // namespace
