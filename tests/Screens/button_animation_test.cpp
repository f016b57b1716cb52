// The press animation of the level buttons, the restart button's place and the fold-out arrow.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/ABTestManager.h"
#include "TandryPackages/Buttons/ButtonsFixture.h"
#include "UI/ButtonAnimation.h"
#include "UI/ReplayButton.h"
#include "UI/Shine.h"
#include "UI/UnfoldButton.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace buttons_test;

class ButtonAnimationTest : public ButtonsFixture {
 protected:
  // The horizontal scale stands for the whole button in the size checks below.
  float Scale(engine::ui::Button* b) const { return b->transform().localScale().x; }
};

TEST_F(ButtonAnimationTest, PressShrinksReleaseBouncesBackAndTheLoopWaitsForTheFinger) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    engine::ui::Button* b = MakeButton(loop ? "Looping" : "Plain");
    ButtonAnimation* anim = ButtonAnimation::AddTo(b->gameObject(), loop);
    ASSERT_NE(anim->buttonHandler, nullptr);
    // Half a second for the animator to settle in its resting state before the size is watched.
    Step(30);
    EXPECT_EQ(anim->animator->CurrentStateName(), loop ? "Loop" : "Idle");
    float most = 0;
    for (int i = 0; i < 90; ++i, Step()) most = std::max(most, Scale(b));
    // One comparison covers both kinds: the looping button must pass 1.01 at some frame, and the
    // plain one must not.
    EXPECT_EQ(most > 1.01f, loop) << "only a looping button pulses at rest";

    Press();
    Step(10);
    EXPECT_EQ(anim->animator->CurrentStateName(), "Pressed");
    EXPECT_NEAR(Scale(b), 0.9f, 0.01f);
    EXPECT_FALSE(anim->animator->GetBool("Loop")) << "no pulse under the finger";
    Release();
    EXPECT_EQ(anim->animator->CurrentStateName(), "Released");
    float peak = 0;
    // Follows the largest size over 20 frames, because the overshoot is brief and a single reading
    // could miss it. By the end the animator must also have left the Released state.
    for (int i = 0; i < 20; ++i, Step()) peak = std::max(peak, Scale(b));
    EXPECT_GT(peak, 1.03f) << "a little overshoot on release";
    EXPECT_EQ(anim->animator->CurrentStateName(), loop ? "Loop" : "Idle");
    EXPECT_EQ(anim->animator->GetBool("Loop"), loop);
    if (!loop) {
      EXPECT_FLOAT_EQ(Scale(b), 1.0f);
    }
    // Press names no button, so the old one is removed before the next pass makes its own.
    S().Destroy(&b->gameObject());
    Step();
  }
}

TEST_F(ButtonAnimationTest, TheShinePausesUnderTheFinger) {
  engine::ui::Button* b = MakeButton("Shiny");
  auto* band = S().CreateObject("Band", &b->transform());
  band->AddComponent<engine::ui::RectTransform>();
  // The band and its Shine are in place before AddTo, since the check straight after it expects
  // the animation to have found them.
  Shine* shine = band->AddComponent<Shine>();
  ButtonAnimation* anim = ButtonAnimation::AddTo(b->gameObject(), false);
  ASSERT_EQ(anim->shine, shine);
  Step(20);
  Press();
  EXPECT_FALSE(shine->animated);
  Release();
  EXPECT_TRUE(shine->animated);
  EXPECT_LT(shine->currentTime, 0.05f) << "the sweep starts again from the edge";
}

TEST_F(ButtonAnimationTest, TheRestartButtonMovesUnlessInTheCounterVersion) {
  for (const char* cohort : {"", "CounterTestingVersion"}) {
    SCOPED_TRACE(cohort);
    // The cohort is set before the ABTestManager and the ReplayButton exist, so both start with it
    // already known.
    engine::Sdk::SetCohortName(cohort);
    auto* abObj = S().CreateObject("AB");
    abObj->AddComponent<ABTestManager>();
    engine::ui::Button* b = MakeButton("Replay");
    auto& rect = engine::ui::UIFactory::RectOf(*b);
    rect.anchoredPosition = {300, 400};
    b->gameObject().AddComponent<ReplayButton>();
    Step();
    // The counter version leaves the button where the test put it, at 300, 400, while the other
    // case moves it to 56, -10.
    const engine::Vector2 expected = *cohort ? engine::Vector2{300, 400} : engine::Vector2{56, -10};
    EXPECT_EQ(rect.anchoredPosition, expected);
    S().Destroy(&b->gameObject());
    S().Destroy(abObj);
    Step();
  }
}

TEST_F(ButtonAnimationTest, TheArrowTurnsWhenScrolledAndKeepsItsOtherAngles) {
  auto* icon = S().CreateObject("Arrow");
  // The starting z of 45 matches neither expected angle, so a call that turns nothing fails on the
  // first pass.
  icon->transform().setLocalEulerAngles({10, 20, 45});
  auto* unfold = S().CreateObject("Unfold")->AddComponent<UnfoldButton>();
  unfold->m_Icon = &icon->transform();
  for (bool scrolled : {true, false, true}) {
    unfold->UpdateButton(scrolled);
    const engine::Vector3 e = icon->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    // Brings equal angles to one form before comparing: -180 becomes 180, and 360 becomes 0.
    const float z = std::fmod(e.z + 360.0f, 360.0f);
    EXPECT_NEAR(z, scrolled ? 180 : 0, 1e-3) << scrolled;
  }
  UnfoldButton none;
  none.UpdateButton(true);  // no icon: nothing to turn
}

}  // namespace
