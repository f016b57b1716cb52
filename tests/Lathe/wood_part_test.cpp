/*
 * Cuts an eight-ring piece at two places and checks which rings lose their width, how long the
 * dropped part stays active and how often the drop event fires. One part object, inactive at
 * first, serves both cuts, and the second comes while the first is still active.
 */
#include "Lathe/CylinderMesh.h"
#include "Lathe/WoodPart.h"
#include "support/TestWorld.h"

namespace {

class WoodPartTest : public TestWorld {
 protected:
  MeshDeform* def = nullptr;
  WoodPart* part = nullptr;
  int drops = 0;
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      auto* obj = s.CreateObject("Piece");
      obj->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({8, 12});
      def = obj->AddComponent<MeshDeform>();
      def->maxDifference = 0.01f;
      auto* p = s.CreateObject("Part");
      p->AddComponent<engine::Rigidbody>();
      auto* m = s.CreateObject("Mesh", &p->transform());
      m->AddComponent<engine::MeshFilter>();
      m->AddComponent<engine::MeshRenderer>();
      part = p->AddComponent<WoodPart>();
      part->meshTrans = &m->transform();
      p->SetActive(false);
    });
    // The test drops before any step, so the rings are set up explicitly here.
    def->Initialize();
    WoodPart::OnDrop.Subscribe([this] { ++drops; });
  }
  std::vector<float> Widths() {
    std::vector<float> w;
    for (auto& l : def->Loops) w.push_back(l.halfWidth);
    return w;
  }
};

TEST_F(WoodPartTest, DropsTheRingsOnTheCutSideAndReusesThePart) {
  EXPECT_TRUE(part->Drop(*def, 3, false, nullptr));
  EXPECT_EQ(Widths(), (std::vector<float>{0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(part->gameObject().activeSelf());
  Step(200);  // 3.3 s of its 5 s
  // The index is the first ring above the cut: 3 with false zeroed rings 0 to 2 and kept ring 3,
  // while 6 with true zeroes rings 6 and 7.
  EXPECT_TRUE(part->Drop(*def, 6, true, nullptr));
  EXPECT_EQ(Widths(), (std::vector<float>{0, 0, 0, 0.5f, 0.5f, 0.5f, 0, 0}));
  // By now 400 frames, or 6.7 s, have passed since the first drop, yet the part is active. The
  // next 120 bring the second drop's age to 5.3 s, past its 5 s.
  Step(200);  // the second drop restarted its life
  EXPECT_TRUE(part->gameObject().activeSelf());
  Step(120);
  EXPECT_FALSE(part->gameObject().activeSelf());
  EXPECT_EQ(drops, 2);
  // Nothing left on that side: nothing drops.
  EXPECT_FALSE(part->Drop(*def, 1, false, nullptr));
  EXPECT_EQ(drops, 2);
}

}  // namespace
