// The animation state machine: triggers are used once, bools hold a state, a state that does
// not loop leaves when its time is up, and the pose follows the normalised time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

namespace {

using engine::Animator;

// Builds a small machine for each test: Idle loops, Hit can start from any state and returns to
// Idle at its end, and Spin lasts as long as the bool "Spinning" is true.
class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadEmpty();
    a = ActiveScene().CreateObject("Animated")->AddComponent<Animator>();
    // AddState takes the name, the length in seconds, whether it loops, and a callback that gets
    // the normalised time. Spin passes no callback, so a state without a pose must work too.
    idle = a->AddState("Idle", 1, true, [this](float t) { poses.push_back("idle " + std::to_string(t)); });
    hit = a->AddState("Hit", 0.5f, false, [this](float t) { lastHit = t; });
    spin = a->AddState("Spin", 1, true, nullptr);
    a->AddTriggerTransition(Animator::kAnyState, hit, "Hit");
    a->AddExitTransition(hit, idle);
    a->AddBoolTransition(idle, spin, "Spinning", true);
    a->AddBoolTransition(spin, idle, "Spinning", false);
  }
  Animator* a = nullptr;
  int idle = 0, hit = 0, spin = 0;
  std::vector<std::string> poses;
  // Starts at -1, which is no normalised time, so the 0 expected later proves that the callback
  // ran.
  float lastHit = -1;
};

TEST_F(AnimatorTest, TriggersBoolsAndEndsMoveBetweenStates) {
  EXPECT_EQ(a->CurrentStateName(), "Idle") << "the first state is where it starts";
  a->SetTrigger("Hit");
  a->Advance(0.1f);
  EXPECT_EQ(a->CurrentState(), hit);
  EXPECT_FALSE(a->IsTriggerSet("Hit")) << "a trigger is used once";
  // The step that enters Hit shows its pose at 0; the 0.1 s is not carried over. The next 0.25 s
  // is half of Hit's 0.5 s, and 0.3 s more goes past its end.
  EXPECT_FLOAT_EQ(lastHit, 0);
  a->Advance(0.25f);
  EXPECT_FLOAT_EQ(lastHit, 0.5f);
  a->Advance(0.3f);
  EXPECT_EQ(a->CurrentState(), idle) << "a state that does not loop leaves at its end";

  a->SetBool("Spinning", true);
  a->Advance(0.1f);
  EXPECT_EQ(a->CurrentState(), spin);
  a->Advance(5);
  EXPECT_EQ(a->CurrentState(), spin) << "a looping state stays while its bool holds";
  a->SetBool("Spinning", false);
  a->Advance(0.1f);
  EXPECT_EQ(a->CurrentState(), idle);

  a->SetTrigger("Hit");
  a->ResetTrigger("Hit");
  a->Advance(0.1f);
  EXPECT_EQ(a->CurrentState(), idle) << "a reset trigger starts nothing";
  EXPECT_FALSE(a->GetBool("Unknown"));
  EXPECT_EQ(a->GetInteger("Unknown"), 0);
}

TEST_F(AnimatorTest, LoopingTimeWrapsAndBadStepsAreIgnored) {
  // Two whole loops of the 1 s Idle drop out and 0.25 remains.
  a->Advance(2.25f);
  EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-5);
  a->Advance(-1);
  a->Advance(std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-5);
  // Thirty frames add half a second, 0.25 to 0.75; the wider tolerance leaves room for the summed
  // frame times.
  Step(30);  // the component runs on the frame time too
  EXPECT_NEAR(a->NormalizedTime(), 0.75f, 1e-3);
}

}  // namespace
