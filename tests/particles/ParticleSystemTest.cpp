// Emission, lifetime, forces and the random sequence of the particle system.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "particles/ParticleTestScene.h"

using namespace engine;
using particle_test::ParticleScene;

namespace {

using ParticleEmission = ParticleScene;

// Each case builds its own system, so the counts don't mix. In the repeated cycles case, 4
// particles come at 0, 0.1 and 0.2 s, which makes 12 by 0.35 s. No particle may die within the
// time of a case, or the counts would fall short.
TEST_F(ParticleEmission, BurstsEmitTheirCountAtTheirTimeWithinTheCap) {
  struct Case {
    const char* what;
    std::vector<ParticleBurst> bursts;
    int maxParticles;
    float seconds;
    int expected;
  };
  const Case cases[] = {
      {"one burst at the start", {{0, 30}}, 100, 0.05f, 30},
      {"more than there is room for", {{0, 30}}, 20, 0.05f, 20},
      {"a later burst has not fired yet", {{0, 5}, {0.5f, 7}}, 100, 0.4f, 5},
      {"a later burst has fired", {{0, 5}, {0.5f, 7}}, 100, 0.6f, 12},
      {"repeated cycles", {{0, 4, 3, 0.1f}}, 100, 0.35f, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
      p.bursts = c.bursts;
      p.maxParticles = c.maxParticles;
    });
    // Rounding matters because a float quotient can land just under a whole number: 0.35 s is 21
    // frames at 60 a second, and truncating could give 20.
    Step(static_cast<int>(std::lround(c.seconds / kDt)));
    EXPECT_EQ(ps->particleCount(), c.expected);
    // The old system is removed and the frame ended before the next case makes its own.
    Destroy(&ps->gameObject());
    SceneManager::EndOfFrame();
  }
}

TEST_F(ParticleEmission, LoopingRefiresBurstsEachCycleAndAOneOffFinishes) {
  ParticleSystem* looping = MakeSystem([](ParticleSystem& p) {
    // Bursts fall at 0.1, 0.6, 1.1 and 1.6 s, four in two seconds. With a life of 0.3 s each group
    // is gone well before the next one, so births and deaths never cancel out in the same frame's
    // count.
    p.duration = 0.5f;
    p.bursts = {{0.1f, 3}};
    p.startLifetime = 0.3f;
  });
  ParticleSystem* once = MakeSystem([](ParticleSystem& p) {
    p.duration = 0.5f;
    p.looping = false;
    p.bursts = {{0.1f, 3}};
    p.startLifetime = 0.3f;
  });
  int loopBursts = 0, onceBursts = 0, prevLoop = 0, prevOnce = 0;
  for (int f = 0; f < 120; ++f) {  // two seconds: four cycles
    Step();
    // A burst shows as a rise over the previous frame's count; the comparison adds 1 or 0.
    loopBursts += looping->particleCount() > prevLoop;
    onceBursts += once->particleCount() > prevOnce;
    prevLoop = looping->particleCount();
    prevOnce = once->particleCount();
  }
  EXPECT_EQ(loopBursts, 4);
  EXPECT_EQ(onceBursts, 1);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_FALSE(once->isPlaying());  // done emitting and its particles are gone
  EXPECT_EQ(once->particleCount(), 0);
}

TEST_F(ParticleEmission, SteadyRateEmitsThatManyPerSecondAcrossFrames) {
  // At 60 frames a second this is 0.75 of a particle per frame, so the fraction has to carry over
  // from frame to frame. Dropping it would emit nothing, and rounding it up would give 60 in the
  // first second.
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.rateOverTime = 45; });
  Step(60);
  EXPECT_NEAR(ps->particleCount(), 45, 1);
  Step(60);
  EXPECT_NEAR(ps->particleCount(), 90, 1);
}

TEST_F(ParticleEmission, StopEndsEmissionAndLeavesOrClearsTheLiving) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.rateOverTime = 60; });
  Step(30);
  ps->Stop();
  const int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  // Playing ends with emission here, even though living particles remain.
  EXPECT_FALSE(ps->isPlaying());
  Step(30);
  EXPECT_EQ(ps->particleCount(), alive);  // nothing new, nothing died yet
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmission, EmitWorksWhileStoppedAndRespectsTheCap) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.maxParticles = 8;
  });
  // A frame passes first, so a system that wrongly started by itself would show it here.
  Step();
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Emit(5);
  // Only three of the second five fit under the cap of 8.
  EXPECT_EQ(ps->particleCount(), 8);
  Step(10);  // stopped systems still move what they emitted
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_NEAR(ps->particles()[0].age, 10 * kDt, 1e-5f);
}

TEST_F(ParticleEmission, OutOfRangeMaxParticlesIsLoggedAndClamped) {
  // The capture is set up before the system exists, so a warning from either its creation or its
  // first frame is caught.
  LogCapture log;
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.maxParticles = -5;
    p.bursts = {{0, 10}};
  });
  Step();
  EXPECT_TRUE(log.Contains("maxParticles", LogLevel::Warning));
  EXPECT_EQ(ps->particleCount(), 0);
}

using ParticleMotion = ParticleScene;

TEST_F(ParticleMotion, ParticlesDieWhenTheirLifetimeRunsOut) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.bursts = {{0, 10}};
    p.startLifetime = 0.5f;
  });
  // A life of 0.5 s is 30 frames. Checking at 28 and 32 leaves two frames on each side for
  // rounding and for the frame of birth.
  Step(28);
  EXPECT_EQ(ps->particleCount(), 10);
  Step(4);
  EXPECT_EQ(ps->particleCount(), 0);

  // With a range, each lives its own span: the count falls in steps, never rises.
  ParticleSystem* spread = MakeSystem([](ParticleSystem& p) {
    p.bursts = {{0, 50}};
    p.startLifetime = {0.2f, 1.0f};
  });
  // The whole burst is born in this frame, so from here on the count can only fall.
  Step();
  int prev = spread->particleCount(), steps = 0;
  for (int f = 0; f < 70; ++f) {
    Step();
    EXPECT_LE(spread->particleCount(), prev);
    // Counts the frames in which some died; one shared lifetime would give a single fall. The 70
    // frames outlast the longest life of 1 s.
    steps += spread->particleCount() < prev;
    prev = spread->particleCount();
  }
  EXPECT_GT(steps, 5);
  EXPECT_EQ(spread->particleCount(), 0);
}

TEST_F(ParticleMotion, GravityModifierScalesWorldGravity) {
  for (float modifier : {0.0f, 1.0f, 2.5f}) {
    SCOPED_TRACE(modifier);
    ParticleSystem* ps = MakeSystem([&](ParticleSystem& p) {
      p.bursts = {{0, 1}};
      // With no speed and no radius the particle starts at rest on the origin, so gravity alone
      // explains where it ends up.
      p.startSpeed = 0;
      p.shapeRadius = 0;
      p.gravityModifier = modifier;
      p.simulationSpace = ParticleSimulationSpace::World;
    });
    Step();  // born
    const int n = 60;
    Step(n);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    const float g = 9.81f * modifier;
    EXPECT_NEAR(p.velocity.y, -g * n * kDt, 1e-3f);
    // Velocity is updated before position, so the fall is the sum 1 + 2 + ... + n times g * dt *
    // dt. For modifier 1 and 60 frames that is 9.81 * 1830 / 3600, about 4.987; the textbook g * t
    // * t / 2 gives 4.905 and would fail the tolerance.
    EXPECT_NEAR(p.position.y, -g * kDt * kDt * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(p.position.x, 0, 1e-6f);
    Destroy(&ps->gameObject());
    SceneManager::EndOfFrame();
  }
}

TEST_F(ParticleMotion, LocalSpaceParticlesFallDownTheWorldAndMoveWithTheirObject) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.bursts = {{0, 1}};
    p.startSpeed = 0;
    p.shapeRadius = 0;
    p.gravityModifier = 1;
  });
  // Turned a quarter about z, the object's own down is world +x. Gravity applied along local axes
  // would show up as sideways drift in world x.
  ps->transform().setRotation(Quaternion::Euler(0, 0, 90));
  // One frame for birth and 30 of falling: 9.81 * 465 / 3600 is about 1.27 units, past the limit
  // of 1.
  Step(31);
  const Vector3 world = ps->transform().TransformPoint(ps->particles()[0].position);
  EXPECT_LT(world.y, -1.0f);
  EXPECT_NEAR(world.x, 0, 1e-4f);
  // No frame runs after this move: the stored position is relative to the object, so its world x
  // follows at once.
  ps->transform().setPosition({3, 0, 0});
  EXPECT_NEAR(ps->transform().TransformPoint(ps->particles()[0].position).x, 3, 1e-4f);
}

TEST_F(ParticleMotion, ShapesPlaceAndAimNewParticles) {
  ParticleSystem* cone = MakeSystem([](ParticleSystem& p) {
    p.bursts = {{0, 200}};
    p.shapeRadius = 0.5f;
    p.shapeAngle = 30;
    p.startSpeed = 2;
  });
  ParticleSystem* sphere = MakeSystem([](ParticleSystem& p) {
    p.bursts = {{0, 200}};
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 2;
    p.startSpeed = 1;
  });
  ParticleSystem* jet = MakeSystem([](ParticleSystem& p) {
    p.bursts = {{0, 20}};
    p.shapeRadius = 0;
    p.shapeAngle = 0;
    // In world space the velocity is stored along world axes, so the turned object's aim can be
    // read straight from x.
    p.simulationSpace = ParticleSimulationSpace::World;
  });
  jet->transform().setRotation(Quaternion::Euler(0, 90, 0));  // local +z is world +x
  Step();
  const float cosMax = std::cos(30 * kDeg2Rad);
  float widest = 1;
  for (const Particle& p : cone->particles()) {
    EXPECT_LE(std::hypot(p.position.x, p.position.y), 0.5f + 1e-4f);  // born this frame, not moved yet
    EXPECT_EQ(p.position.z, 0);
    EXPECT_NEAR(p.velocity.Length(), 2, 1e-4f);
    // Dividing by the speed of 2 gives the cosine of the angle to the axis. A smaller cosine means
    // a wider angle, so the limit is a lower bound and the widest is found with min.
    const float c = p.velocity.z / 2;
    EXPECT_GE(c, cosMax - 1e-4f);
    widest = std::min(widest, c);
  }
  EXPECT_LT(widest, std::cos(20 * kDeg2Rad));  // and they do spread
  for (const Particle& p : sphere->particles()) {
    EXPECT_LE(p.position.Length(), 2 + 1e-4f);
    // At speed 1 the dot product reaches 1 only when the velocity points straight out from the
    // centre.
    EXPECT_NEAR(Vector3::Dot(p.position.Normalized(), p.velocity), 1, 1e-3f);
  }
  for (const Particle& p : jet->particles()) EXPECT_NEAR(p.velocity.x, 5, 1e-4f);
}

using ParticleLook = ParticleScene;

TEST_F(ParticleLook, StartColourChangesOnlyLaterParticlesAndTheGradientFadesThem) {
  ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.startLifetime = 1;
    p.colorOverLifetimeEnabled = true;
    p.colorOverLifetime.SetKeys({{Color::White(), 0}}, {{1, 0}, {0, 1}});
  });
  Step();
  ps->startColor = {1, 0, 0, 1};
  ps->Emit(1);
  // Half of the 1 s life passes, which brings the older particle's alpha from 1 to about 0.5.
  Step(30);
  ps->startColor = {0, 0, 1, 1};
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 2);
  // New particles go to the end of the list, so index 0 is the red one.
  const Color older = ps->CurrentColor(ps->particles()[0]);
  const Color newer = ps->CurrentColor(ps->particles()[1]);
  EXPECT_EQ(older.r, 1);
  EXPECT_EQ(older.b, 0);
  EXPECT_NEAR(older.a, 0.5f, 0.02f);
  EXPECT_EQ(newer.b, 1);
  EXPECT_NEAR(newer.a, 1, 1e-5f);
}

using ParticleRandom = ParticleScene;

// Copies the particles, because the system goes on changing its own while the copy is kept for
// comparison.
std::vector<Particle> Snapshot(const ParticleSystem& ps) { return {ps.particles().begin(), ps.particles().end()}; }

// Compares exactly, without tolerance: equal seeds must give identical floats, in the same order.
// Age and colour are not looked at.
bool Same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) || a[i].size != b[i].size ||
        a[i].lifetime != b[i].lifetime || a[i].rotation != b[i].rotation)
      return false;
  return true;
}

TEST_F(ParticleRandom, SameSeedSameParticlesOtherSeedOthers) {
  auto configure = [](uint64_t seed) {
    // The seed is captured by value because the returned function outlives this call's parameter.
    return [seed](ParticleSystem& p) {
      p.randomSeed = seed;
      p.rateOverTime = 40;
      p.bursts = {{0, 10}};
      p.startLifetime = {0.3f, 1.2f};
      p.startSpeed = {1, 4};
      p.startSize = {0.1f, 0.4f};
      p.startRotation = {0, 360};
      p.shape = ParticleShape::Sphere;
      p.gravityModifier = 0.5f;
    };
  };
  ParticleSystem* a = MakeSystem(configure(7));
  ParticleSystem* b = MakeSystem(configure(7));
  ParticleSystem* c = MakeSystem(configure(8));
  Step(90);
  // Two empty snapshots would count as the same, so there must be particles to compare.
  ASSERT_GT(a->particleCount(), 10);
  EXPECT_TRUE(Same(Snapshot(*a), Snapshot(*b)));
  EXPECT_FALSE(Same(Snapshot(*a), Snapshot(*c)));

  // Playing again from a stop repeats the show.
  const std::vector<Particle> first = [&] {
    // Clearing removes leftovers of the previous run, and playing again restarts the random
    // sequence from the seed. Both runs compared below begin this way.
    a->Stop(true);
    a->Play();
    Step(90);
    return Snapshot(*a);
  }();
  a->Stop(true);
  a->Play();
  Step(90);
  EXPECT_TRUE(Same(first, Snapshot(*a)));
}

}  // namespace
