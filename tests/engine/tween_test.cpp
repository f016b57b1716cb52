#include "engine/animation/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "support/EngineTest.h"
#include "support/HeapCounter.h"

using namespace engine;

namespace {
void Advance(float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0; t < seconds - 1e-6f; t += dt) Tweens::Tick(dt, dt);
}
class TweenTest : public EngineTest {};
}  // namespace

TEST_F(TweenTest, ReachesItsEndValueOnceWithTheEaseAndCallsCompleteOnce) {
  float v = 0;
  int done = 0;
  Tweens::Float(0, 10, 0.5f, [&](float x) { v = x; })->SetEase(EaseType::InQuad).OnComplete([&] { ++done; });
  Advance(0.25f);
  EXPECT_NEAR(v, 2.5f, 0.4f);  // InQuad at half time
  Advance(0.5f);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayYoyoLoopsKillAndComplete) {
  float v = -1;
  auto t = Tweens::Float(0, 1, 1, [&](float x) { v = x; });
  t->SetEase(EaseType::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
  Advance(0.4f);
  EXPECT_EQ(v, -1);  // still waiting
  Advance(1.6f);     // half way back
  EXPECT_NEAR(v, 0.5f, 0.05f);
  t->Complete();
  EXPECT_FLOAT_EQ(v, 0);  // a yoyo pair ends where it began
  float w = 0;
  auto k = Tweens::Float(0, 1, 1, [&](float x) { w = x; });
  Advance(0.2f);
  float at = w;
  k->Kill();
  Advance(1);
  EXPECT_EQ(w, at);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderAndOwnerDeathStopsATween) {
  std::vector<std::string> order;
  float a = 0, b = 0;
  auto seq = Tweens::NewSequence();
  auto ta = Tweens::Float(0, 1, 0.5f, [&](float x) { a = x; });
  ta->OnComplete([&] { order.push_back("a"); });
  auto tb = Tweens::Float(0, 1, 0.5f, [&](float x) { b = x; });
  tb->OnComplete([&] { order.push_back("b"); });
  seq->Append(ta);
  seq->AppendCallback([&] { order.push_back("call"); });
  seq->Append(tb);
  Advance(0.3f);
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, 0);
  Advance(1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "call", "b"}));
  EXPECT_FLOAT_EQ(b, 1);

  auto owner = std::make_shared<int>(0);
  float c = 0;
  Tweens::Float(0, 1, 1, [&](float x) { c = x; })->SetOwner(owner);
  Advance(0.2f);
  float at = c;
  owner.reset();
  Advance(1);
  EXPECT_EQ(c, at);
}

TEST_F(TweenTest, PunchAndShakeComeBackToWhereTheyStarted) {
  std::vector<float> seen;
  Vector2 last{1, 1};
  Tweens::ShakeValue({0, 0}, 0.5f, 10, 10, 90, true, [&](Vector2 p) {
    last = p;
    seen.push_back(p.x);
  });
  Advance(0.6f);
  EXPECT_NEAR(last.x, 0, 1e-4f);
  EXPECT_NEAR(last.y, 0, 1e-4f);
  float biggest = 0;
  for (float s : seen) biggest = std::max(biggest, std::fabs(s));
  EXPECT_GT(biggest, 1.0f);
}

// A shake started again in place (a pop-up shaken on every overcut ring) must move exactly
// as a fresh shake drawn from the same random state, stay in the running set once, and
// allocate nothing.
TEST_F(TweenTest, AShakeStartedAgainMovesAsAFreshOneAndAllocatesNothing) {
  auto record = [](std::vector<Vector2>& out) { return [&out](Vector2 p) { out.push_back(p); }; };
  std::vector<Vector2> fresh, reused;
  Random::Global().Seed(7);
  auto first = Tweens::ShakeValue({3, 4}, 0.5f, 6, 10, 90, true, record(fresh));
  Advance(0.2f);
  first->Complete();
  fresh.clear();
  Tweens::ShakeValue({5, 6}, 0.5f, 9, 10, 90, true, record(fresh));
  Advance(0.6f);
  Tweens::KillAll();

  Random::Global().Seed(7);
  // Made ahead and idle: finishing it moves nothing.
  auto shake = std::make_shared<ShakeTween>(record(reused));
  shake->Complete();
  EXPECT_TRUE(reused.empty());
  shake->Shake({3, 4}, 0.5f, 6, 10, 90, true);
  Advance(0.2f);
  shake->Complete();
  reused.clear();
  reused.reserve(fresh.size() * 2);
  const bool counting = heap_counter::Available();
  if (counting) heap_counter::Start();
  shake->Shake({5, 6}, 0.5f, 9, 10, 90, true);
  Advance(0.6f);
  const long allocations = counting ? heap_counter::Stop() : 0;
  EXPECT_EQ(allocations, 0);
  ASSERT_EQ(reused.size(), fresh.size());  // advanced once per frame: in the set once
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(reused[i].x, fresh[i].x) << i;
    EXPECT_EQ(reused[i].y, fresh[i].y) << i;
  }
  // Started again after it had finished and left the running set, it comes back to it.
  shake->Shake({0, 0}, 0.5f, 9, 10, 90, true);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  Advance(0.6f);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}
