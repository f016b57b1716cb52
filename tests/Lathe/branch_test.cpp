/*
 * Checks when a twig on the piece breaks off. Cuts are simulated by firing the tool's static
 * intersection event with a world position, so no tool or carving is needed. A twig compares that
 * position with its own, along the axis (x) and outwards (z), and reports its ejection through a
 * static event that the twigs share.
 */
#include "Lathe/Branch.h"

#include "Lathe/AvatarMovement.h"
#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

namespace {
class BranchTest : public TestWorld {};

TEST_F(BranchTest, EjectedOnceAndOnlyWhenTheCutIsBesideIt) {
  Branch* branch = nullptr;
  Load([&](engine::Scene& s) {
    auto* piece = s.CreateObject("Piece");
    auto* obj = s.CreateObject("Branch", &piece->transform());
    obj->transform().setPosition({0.2f, 0, -0.3f});
    obj->transform().setLocalScale({1, 1, 0.03f});
    obj->AddComponent<engine::Rigidbody>();
    branch = obj->AddComponent<Branch>();
    // The margin is the reach along x: with the twig at 0.2, a cut at 0.1 is too far away, while
    // one at 0.18 is only 0.02 off and counts.
    branch->m_EjectData.margin = 0.05f;
  });
  int ejections = 0;
  Branch::EventOnEject.Subscribe([&] { ++ejections; });
  AvatarMovement::EventOnIntersection.Fire({0.1f, 0, -0.45f}, false);  // 0.1 away: too far along the axis
  EXPECT_EQ(ejections, 0);
  AvatarMovement::EventOnIntersection.Fire({0.2f, 0, -0.2f}, false);  // beside it but not deep enough out
  EXPECT_EQ(ejections, 0);
  AvatarMovement::EventOnIntersection.Fire({0.18f, 0, -0.45f}, false);
  // This cut also meets both conditions, so the count stays at one only because the twig has
  // already gone.
  AvatarMovement::EventOnIntersection.Fire({0.2f, 0, -0.45f}, false);
  EXPECT_EQ(ejections, 1);
  EXPECT_TRUE(branch->m_IsEjected);
  EXPECT_EQ(branch->transform().parent(), nullptr);  // detached from the piece
  const float y0 = branch->transform().position().y;
  Step(30);
  EXPECT_NE(branch->transform().position().y, y0);  // it flies
}

TEST_F(BranchTest, DestroyingOneTwigLeavesTheOthersEjectionHeard) {
  Branch* kept = nullptr;
  engine::GameObject* gone = nullptr;
  Load([&](engine::Scene& s) {
    auto* piece = s.CreateObject("Piece");
    for (float x : {-0.2f, 0.2f}) {
      auto* obj = s.CreateObject("Branch", &piece->transform());
      obj->transform().setPosition({x, 0, -0.3f});
      obj->transform().setLocalScale({1, 1, 0.03f});
      obj->AddComponent<engine::Rigidbody>();
      auto* b = obj->AddComponent<Branch>();
      b->m_EjectData.margin = 0.05f;
      if (x > 0)
        kept = b;
      else
        gone = obj;
    }
  });
  int ejections = 0;
  // Subscribed before the twig is destroyed, so a teardown that cleared the shared event would
  // leave the count at zero.
  engine::ScopedSubscription listen = Branch::EventOnEject.Subscribe([&] { ++ejections; });
  engine::SceneManager::Active()->Destroy(gone);
  Step();
  AvatarMovement::EventOnIntersection.Fire({0.2f, 0, -0.45f}, false);
  EXPECT_TRUE(kept->m_IsEjected);
  EXPECT_EQ(ejections, 1);  // the haptics listener still hears the twig that is left
}
}  // namespace
