// World matrices and rotations are kept between queries: these tests change transforms in
// every way the engine allows and check what they report against a fresh walk up the
// parents each time, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Recurses to the root and multiplies on the way back, so the outermost parent ends up leftmost:
// for C under B under A the result is (A * B) * C. It reads just local values and parent links, so
// no kept world value can slip into the expected result.
Matrix4x4 WalkedLocalToWorld(const Transform& t) {
  const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? WalkedLocalToWorld(*t.parent()) * local : local;
}

// Normalizes after each product from the root down, not once at the end, since another order of
// rounding could change the last bits. A root's local rotation is returned as it is.
Quaternion WalkedRotation(const Transform& t) {
  return t.parent() ? (WalkedRotation(*t.parent()) * t.localRotation()).Normalized() : t.localRotation();
}

template <class T>
bool SameBits(const T& a, const T& b) {
  // Stricter than ==: 0.0f and -0.0f count as different, while NaNs with equal bits match. T must
  // have no padding, whose bytes could differ between equal values.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every world value a transform reports, against the walk.
void ExpectAgreesWithWalk(const Transform& t, const std::string& where) {
  const Matrix4x4 walked = WalkedLocalToWorld(t);
  EXPECT_TRUE(SameBits(t.localToWorldMatrix(), walked)) << where << " " << t.gameObject().name();
  // Inverts the whole walked matrix; multiplying the parents' inverses instead would round
  // differently and fail the bit test.
  EXPECT_TRUE(SameBits(t.worldToLocalMatrix(), walked.Inverse())) << where << " " << t.gameObject().name();
  EXPECT_TRUE(SameBits(t.rotation(), WalkedRotation(t))) << where << " " << t.gameObject().name();
  const Vector3 p{0.25f, -1.5f, 2};
  EXPECT_TRUE(SameBits(t.TransformPoint(p), walked.MultiplyPoint3x4(p))) << where << " " << t.gameObject().name();
  EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), walked.Inverse().MultiplyPoint3x4(p)))
      << where << " " << t.gameObject().name();
}

class TransformTest : public EngineTest {};

}  // namespace

TEST_F(TransformTest, RandomChangesAlwaysAgreeWithAWalkUpTheParents) {
  std::vector<GameObject*> objs;
  Load([&](Scene& s) {
    for (int i = 0; i < 10; ++i) objs.push_back(s.CreateObject("O" + std::to_string(i)));
  });
  // The fixed seed repeats the same changes on each run with the same standard library, so the
  // step number in a failure can be reproduced.
  std::mt19937 rng(11);
  auto pick = [&] { return objs[std::uniform_int_distribution<size_t>(0, objs.size() - 1)(rng)]; };
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Braces evaluate left to right, so the draws go to x, y, z in a fixed order.
  auto vec = [&](float lo, float hi) { return Vector3{real(lo, hi), real(lo, hi), real(lo, hi)}; };
  auto turn = [&] { return Quaternion::Euler(vec(-180, 180)); };
  // Each way of moving a transform, by itself or through its parents.
  const std::vector<std::function<void(Transform&)>> changes = {
      [&](Transform& t) { t.setLocalPosition(vec(-3, 3)); },
      [&](Transform& t) { t.setLocalRotation(turn()); },
      [&](Transform& t) { t.setLocalScale(vec(0.5f, 2)); },
      [&](Transform& t) { t.setLocalEulerAngles(vec(-90, 90)); },
      [&](Transform& t) { t.setPosition(vec(-3, 3)); },
      [&](Transform& t) { t.setRotation(turn()); },
      [&](Transform& t) { t.setEulerAngles(vec(-90, 90)); },
      [&](Transform& t) { t.Translate(vec(-1, 1), Space::Self); },
      [&](Transform& t) { t.Translate(vec(-1, 1), Space::World); },
      [&](Transform& t) { t.Rotate(vec(-45, 45), Space::Self); },
      [&](Transform& t) { t.Rotate(vec(-45, 45), Space::World); },
      [&](Transform& t) { t.SetParent(&pick()->transform(), true); },  // cycles are refused
      [&](Transform& t) { t.SetParent(&pick()->transform(), false); },
      [&](Transform& t) { t.SetParent(nullptr, rng() % 2 == 0); },
  };
  for (int step = 0; step < 3000; ++step) {
    // Ask some of them first, so that there are kept values for the change to make stale.
    for (int k = 0; k < 3; ++k) {
      const Transform& asked = pick()->transform();
      (void)asked.localToWorldMatrix();
      (void)asked.worldToLocalMatrix();
      (void)asked.rotation();
    }
    changes[rng() % changes.size()](pick()->transform());
    // Checks all ten, because changing a parent also moves everything below it.
    for (GameObject* o : objs) ExpectAgreesWithWalk(o->transform(), "step " + std::to_string(step));
    // EXPECT failures don't stop the test; without this, one wrong value could be reported again
    // for thousands of steps.
    if (HasFailure()) return;
  }
}

TEST_F(TransformTest, ChildrenOfADestroyedParentReportTheirOwnPlace) {
  // Declared before the parent so that the scene and the child outlive it.
  Scene scene(9, "loose");
  GameObject* child = scene.CreateObject("C");
  child->transform().setLocalPosition({1, 2, 3});
  {
    // A local object, destroyed at the closing brace while its child is still attached.
    GameObject parent(scene, "P");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child->transform().SetParent(&parent.transform(), false);
    // Also asks for the world values while attached, so ones that include the parent exist when it
    // dies.
    ExpectAgreesWithWalk(child->transform(), "under the parent");
  }
  ASSERT_EQ(child->transform().parent(), nullptr);
  ExpectAgreesWithWalk(child->transform(), "freed");
  // A fixed expectation, since the walk alone would agree with whatever local position was left.
  EXPECT_TRUE(SameBits(child->transform().position(), Vector3{1, 2, 3}));
}
