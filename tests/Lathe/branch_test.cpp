#include "Lathe/Branch.h"

#include "Lathe/AvatarMovement.h"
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
    branch->m_EjectData.margin = 0.05f;
  });
  int ejections = 0;
  Branch::EventOnEject.Subscribe([&] { ++ejections; });
  AvatarMovement::EventOnIntersection.Fire({0.1f, 0, -0.45f}, false);  // 0.1 away: too far along the axis
  EXPECT_EQ(ejections, 0);
  AvatarMovement::EventOnIntersection.Fire({0.2f, 0, -0.2f}, false);  // beside it but not deep enough out
  EXPECT_EQ(ejections, 0);
  AvatarMovement::EventOnIntersection.Fire({0.18f, 0, -0.45f}, false);
  AvatarMovement::EventOnIntersection.Fire({0.2f, 0, -0.45f}, false);
  EXPECT_EQ(ejections, 1);
  EXPECT_TRUE(branch->m_IsEjected);
  EXPECT_EQ(branch->transform().parent(), nullptr);  // detached from the piece
  const float y0 = branch->transform().position().y;
  Step(30);
  EXPECT_NE(branch->transform().position().y, y0);  // it flies
}
}  // namespace
