// Countdown components: the bar fills, objects switch at the end, the first duration holds.
#include <gtest/gtest.h>

#include "TandryPackages/Tech/Times/Delay.h"
#include "TandryPackages/Tech/Times/UICountdown.h"
#include "TandryPackages/Times/TimesFixture.h"
#include "engine/core/Scene.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

using namespace times_test;
using namespace TandryPackages::Tech::Times;

class Delays : public TimesFixture {
 protected:
  void SetUp() override {
    TimesFixture::SetUp();
    // The loaded scene brings the TimeManager that drives the timers. The scene pointer has to be
    // fetched after the load, and again after each later one.
    LoadScene();
    scene = engine::SceneManager::Active();
  }
  engine::Scene* scene = nullptr;
};

TEST_F(Delays, BarFillsAndActivationSwitchesAtTheEnd) {
  auto* barObj = scene->CreateObject("Bar");
  auto* image = barObj->AddComponent<engine::ui::UIImage>();
  auto* bar = barObj->AddComponent<DelayBar>();
  bar->delay = 0.5f;
  auto* target = scene->CreateObject("Target");
  auto* act = scene->CreateObject("Switch")->AddComponent<DelayActivation>();
  act->delay = 0.5f;
  act->objects = {target};
  int ended = 0;
  act->DelayEnded.Subscribe([&](Timer&) { ++ended; });
  Step(2);
  // The target starts active; the running countdown is what switches it off until the end.
  EXPECT_FALSE(target->activeSelf());
  EXPECT_TRUE(image->enabled());
  Step(14);
  // 16 frames are 0.267 s of 0.5 s, a fill of 0.53. One frame is worth 0.033, so the tolerance
  // allows a start one frame later.
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.04f);
  Step(20);
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_EQ(ended, 1);
}

TEST_F(Delays, ChangingTheDelayAfterTheFirstCountdownKeepsTheFirstDuration) {
  auto* d = scene->CreateObject("Delay")->AddComponent<DelayEvent>();
  // Keeps the component from starting by itself, so both countdowns here come from explicit calls.
  d->atStart = false;
  d->delay = 0.1f;
  int ended = 0;
  d->onDelayEnded.Subscribe([&] { ++ended; });
  d->StartCountdown();
  Step(10);
  EXPECT_EQ(ended, 1);
  // 5 s would take 300 frames. Ending within 10 shows that the second run still lasts 0.1 s.
  d->delay = 5;
  d->StartCountdown();
  Step(10);
  EXPECT_EQ(ended, 2);
}

TEST_F(Delays, SavedCountdownResumesAndEnds) {
  auto* label = scene->CreateObject("Label")->AddComponent<engine::ui::UIText>();
  auto* c = scene->CreateObject("Countdown")->AddComponent<UICountdown>();
  c->buttonKey = "GiftButton";
  c->countdownDisplayText = label;
  c->AddMinutes(90);
  c->StartCountdown();
  // 90 minutes are left, and hours are rounded up. The end date, 10:00 plus 90 minutes, is saved
  // under the button key.
  EXPECT_EQ(label->text, "2h");
  EXPECT_EQ(engine::Settings::GetString("GiftButton"), "2026-12-24T11:30:00+00:00");
  // Next scene, same end date: the countdown picks up; once past it, it ends.
  engine::WallClock::SetFixed(At("2026-12-24T11:29:00Z"));
  LoadScene();
  scene = engine::SceneManager::Active();
  // Gets only the key and no StartCountdown call, so its end date must come from the saved text.
  auto* again = scene->CreateObject("Countdown")->AddComponent<UICountdown>();
  again->buttonKey = "GiftButton";
  int ended = 0;
  again->OnCountdownEnded.Subscribe([&] { ++ended; });
  Step(1);
  EXPECT_TRUE(again->IsCountdownRunning());
  // Exactly 60 s are left until 11:30, which still reads as seconds and not as a minute.
  EXPECT_EQ(again->DisplayValue(), "60s");
  engine::WallClock::SetFixed(At("2026-12-24T11:31:00Z"));
  // The wall clock is fixed, so frames alone bring the end no nearer; the jump to 11:31 does. 70
  // frames give the countdown over a second to notice, and it must end just once.
  Step(70);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(again->IsCountdownRunning());
}

}  // namespace
