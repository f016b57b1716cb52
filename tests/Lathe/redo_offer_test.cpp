// The redo offer: it shows once the overcut share passes its minimum (with a rewarded video
// to offer), stays while the share is in range, and closes for good once the share reaches
// its maximum, at smoothing, or after a cut-through.
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Redo.h"
#include "Lathe/WoodPart.h"
#include "engine/ui/CanvasGroup.h"
#include "support/HeapCounter.h"
#include "support/TestPiece.h"
#include "support/TestWorld.h"

namespace {

class RedoOfferTest : public TestWorld {
 protected:
  Redo* redo = nullptr;
  MeshDeform* piece = nullptr;
  engine::ui::CanvasGroup* popup = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    Build();
  }
  void Build() {
    Wood* wood = nullptr;
    Load([&](engine::Scene& s) {
      wood = MakeTestPiece(s, 8);
      s.CreateObject("Perfect")->AddComponent<PerfectShapeController>();
      popup = s.CreateObject("RedoPopup")->AddComponent<engine::ui::CanvasGroup>();
      redo = s.CreateObject("Redo")->AddComponent<Redo>();
      redo->m_Reference._CanvasGroup = popup;
      redo->m_MinimumError = 5;
      redo->m_MaximumError = 60;
      redo->m_MinimumDepth = 0.1f;
      redo->m_Margin = 1;
    });
    piece = wood->meshDef;
    Step();
    // Every ring is cut well below a target of full width.
    PerfectShapeController::Instance()->PerfectLoops.assign(8, 0.5f);
    for (auto& ring : piece->Loops) ring.SetHalfWidth(0.3f);
  }
  // An overcut report for ring i, then the popup's fade (0.5 s) runs out.
  void Overcut(int ring) {
    redo->AddRedoPoint(ring, *piece);
    Step(40);
  }
  bool Shown() const { return popup->alpha == 1.0f && popup->interactable && popup->blocksRaycasts; }
  bool Hidden() const { return popup->alpha == 0.0f && !popup->interactable && !popup->blocksRaycasts; }
};

TEST_F(RedoOfferTest, ShowsPastTheMinimumStaysInRangeAndClosesForGoodAtTheMaximum) {
  Overcut(1);  // share 0 % before marking: below the minimum
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(redo->m_RedoPoints, (std::vector<int>{0, 1}));
  Overcut(3);  // 25 %: shows
  EXPECT_TRUE(Shown());
  Overcut(3);  // 50 %, still in range: stays
  EXPECT_TRUE(Shown());
  Overcut(5);  // 50 %: stays, marks more
  EXPECT_TRUE(Shown());
  EXPECT_EQ(redo->m_RedoPoints, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  Overcut(6);  // 75 %: past the maximum while shown, closes
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(redo->m_CanUse);
  Overcut(3);  // never again in this level
  EXPECT_TRUE(Hidden());
}

TEST_F(RedoOfferTest, StaysHiddenWithoutARewardedVideoAndShowsOnceOneIsThere) {
  engine::Sdk::SetRewardedVideoAvailable(false);
  Overcut(1);
  Overcut(3);
  EXPECT_TRUE(Hidden());
  engine::Sdk::SetRewardedVideoAvailable(true);
  Overcut(3);
  EXPECT_TRUE(Shown());
}

TEST_F(RedoOfferTest, SmoothingOrACutThroughClosesTheOfferForGood) {
  for (bool smoothing : {true, false}) {
    SCOPED_TRACE(smoothing);
    Build();
    Overcut(1);
    Overcut(3);
    ASSERT_TRUE(Shown());
    if (smoothing)
      GameManager::EventOnSmooting.Fire();
    else
      WoodPart::OnDrop.Fire();
    Step(40);
    EXPECT_TRUE(Hidden());
    Overcut(4);
    EXPECT_TRUE(Hidden());
  }
}

// The offer opens and closes once a piece, often: neither its fade in nor its fade out
// allocates, the first one included.
TEST_F(RedoOfferTest, OpeningAndClosingTheOfferAllocatesNothing) {
  if (!heap_counter::Available()) GTEST_SKIP() << "no allocation count in this build";
  Overcut(1);
  // In the game the running set has its room long before: the start screen plays tweens.
  engine::Tweens::Float(0, 1, 0.1f, [](float) {});
  heap_counter::Start();
  redo->AddRedoPoint(3, *piece);
  const long opening = heap_counter::Stop();
  Step(40);
  EXPECT_TRUE(Shown());
  heap_counter::Start();
  WoodPart::OnDrop.Fire();
  const long closing = heap_counter::Stop();
  Step(40);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(opening, 0);
  EXPECT_EQ(closing, 0);
}

}  // namespace
