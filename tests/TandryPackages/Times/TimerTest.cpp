// Timers on the manager's fixed step: ticking, stopping, looping, restarting, registration
// changes from handlers, and disposal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TandryPackages/Tech/Times/Timer.h"
#include "TandryPackages/Times/TimesFixture.h"

namespace {

using namespace times_test;
using TandryPackages::Tech::Times::Timer;

// One fixed step of the manager. Durations given as multiples of it end after a known number of
// steps.
constexpr float kStep = 1.0f / 60.0f;

class Timers : public TimesFixture {
 protected:
  void SetUp() override {
    TimesFixture::SetUp();
    // Timers register with the manager of the loaded scene when started, so the load has to come
    // first.
    manager = &LoadScene();
  }
  TimeManager* manager = nullptr;
};

TEST_F(Timers, CountdownTicksEveryStepAndStopsOnItsLastStep) {
  Timer t(5 * kStep, 0, 0, false);
  std::vector<float> normalized;
  float leftOnLastTick = 1;
  int stopped = 0;
  t.Ticked.Subscribe([&](Timer& x) {
    normalized.push_back(x.PastNormalized());
    leftOnLastTick = x.Left();
  });
  t.Stopped.Subscribe([&](Timer&) { ++stopped; });
  t.Start();
  EXPECT_TRUE(t.IsRunning());
  Step(8);
  // 8 steps run but only 5 tick. The fifth tick already shows the full duration, and the timer
  // then stops and leaves the manager.
  ASSERT_EQ(normalized.size(), 5u);
  EXPECT_FLOAT_EQ(normalized.back(), 1.0f);
  EXPECT_LE(leftOnLastTick, 1e-6f);  // may be a hair below zero
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(manager->IsRegistered(t));
}

TEST_F(Timers, StartingARunningTimerRestartsItAndItStillAdvancesOncePerStep) {
  Timer t(1.0f, 0, 0, false);
  int ticks = 0;
  t.Ticked.Subscribe([&](Timer&) { ++ticks; });
  t.Start();
  Step(10);
  t.Start();
  t.Start();
  EXPECT_FLOAT_EQ(t.Past(), 0.0f);
  Step(3);
  // 10 ticks before the restart and 3 after it. A second registration would advance the timer
  // twice per step and give at least 16.
  EXPECT_EQ(ticks, 13);
  EXPECT_NEAR(t.Past(), 3 * kStep, 1e-6f);
}

TEST_F(Timers, LoopRaisesOneLoopPerUpdateAndCatchesUpLater) {
  Timer t(1.0f, 0, 0, true);
  int loops = 0;
  t.Looped.Subscribe([&](Timer&) { ++loops; });
  t.Start();
  // Called directly, not by the manager, so the elapsed time is exact. Each update raises at most
  // one loop: the first raises one, the next two raise the loops still owed, and the last finds
  // none. Past() keeps the total of 3.5 s.
  t.Update(3.5f);  // three durations in one update
  EXPECT_EQ(loops, 1);
  t.Update(0.0f);
  t.Update(0.0f);
  t.Update(0.0f);
  EXPECT_EQ(loops, 3);
  EXPECT_TRUE(t.IsRunning());
  EXPECT_FLOAT_EQ(t.Past(), 3.5f);
}

TEST_F(Timers, RestartedFromItsStoppedHandlerKeepsRunning) {
  Timer t(2 * kStep, 0, 0, false);
  int starts = 0;
  t.Stopped.Subscribe([&](Timer& x) {
    // Restarts only after the first stop. That stop comes on step 2, so step 3 is the first of the
    // new run, and leaving the manager after the stop must not undo the registration made here.
    if (starts++ == 0) x.Start();
  });
  t.Start();
  Step(3);
  EXPECT_TRUE(t.IsRunning());
  EXPECT_TRUE(manager->IsRegistered(t));
  Step(3);
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(manager->IsRegistered(t));
}

TEST_F(Timers, PauseKeepsTimeAndRegistration) {
  Timer t(1.0f, 0, 0, false);
  int paused = 0, resumed = 0;
  t.Paused.Subscribe([&](Timer&) { ++paused; });
  t.Resumed.Subscribe([&](Timer&) { ++resumed; });
  t.Start();
  Step(6);
  t.SetIsRunning(false);
  // Pausing twice raises Paused once.
  t.SetIsRunning(false);
  Step(6);
  EXPECT_NEAR(t.Past(), 6 * kStep, 1e-6f);
  // A paused timer stays registered but gains no time, so the 6 paused steps do not show in
  // Past().
  EXPECT_TRUE(manager->IsRegistered(t));
  t.SetIsRunning(true);
  Step(1);
  EXPECT_NEAR(t.Past(), 7 * kStep, 1e-6f);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(Timers, DisposedTimerLeavesTheManagerAtOnceAndNeverFiresAgain) {
  auto victim = std::make_unique<Timer>(1.0f, 0, 0, false);
  Timer killer(1.0f, 0, 0, false);
  int victimTicks = 0;
  victim->Ticked.Subscribe([&](Timer&) { ++victimTicks; });
  // Registered first, the killer disposes of the victim in the middle of a step.
  killer.Start();
  victim->Start();
  Step(1);
  ASSERT_EQ(victimTicks, 1);
  killer.Ticked.Subscribe([&](Timer&) {
    // The killer ticks first, so the victim goes while the manager is still walking its timers and
    // must not get its turn in that step. The check is needed because this handler outlives the
    // victim, which is destroyed below.
    if (victim) victim->Dispose();
  });
  Step(1);
  EXPECT_EQ(victimTicks, 1);
  EXPECT_FALSE(manager->IsRegistered(*victim));
  victim->Start();  // refused
  Step(2);
  EXPECT_EQ(victimTicks, 1);
  // Destroying a registered timer takes it off the manager too: no dangling entry.
  Timer* raw = victim.get();
  victim.reset();
  EXPECT_FALSE(manager->IsRegistered(*raw));
  Step(2);
  EXPECT_TRUE(killer.IsRunning());
}

TEST_F(Timers, DisposedWhileWaitingToBeAddedIsNeverAdded) {
  auto t = std::make_unique<Timer>(1.0f, 0, 0, false);
  int ticks = 0;
  t->Ticked.Subscribe([&](Timer&) { ++ticks; });
  t->Start();
  // No step has run since Start(), so the timer is still waiting. Dispose() has to cancel that
  // too, or the next step would add it.
  t->Dispose();
  Step(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(manager->IsRegistered(*t));
}

}  // namespace
