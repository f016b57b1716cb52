/*
 * Drives the carving tool with drags and checks how far its head travels: the full drag in free
 * air, a reduced one in wood, and nothing before carving is allowed. The fixture builds a small
 * lathe scene of cameras, piece, target shape and chisel, then starts the game. Tests place the
 * tool relative to the axis at z = 0, with the tool on the negative side, and compare head
 * positions around a Move call. The last test covers the step before that, where pointer movement
 * becomes drag events.
 */
#include <gmock/gmock.h>

#include "Lathe/AvatarMovement.h"
#include "Lathe/Chisel.h"
#include "Lathe/CylinderMesh.h"
#include "Lathe/DragReader.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Wood.h"
#include "Scenes/SceneLayout.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "support/TestPiece.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
namespace L = Scenes::Layout;

namespace {

class AvatarMovementTest : public TestWorld {
 protected:
  AvatarMovement* tool = nullptr;
  Wood* wood = nullptr;
  PerfectShapeController* perfect = nullptr;
  GameManager* gm = nullptr;
  engine::Camera* mainCam = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      auto* camObj = s.CreateObject("Main");
      camObj->transform().setPosition(L::kMainCameraPosition);
      camObj->transform().setRotation(L::TopDown());
      mainCam = camObj->AddComponent<engine::Camera>();
      mainCam->orthographicSize = L::kMainCameraSize;
      auto* silObj = s.CreateObject("Sil");
      silObj->transform().setPosition(L::kSilhouetteCameraPosition);
      silObj->transform().setRotation(L::TopDown());
      auto* sil = silObj->AddComponent<engine::Camera>();
      sil->orthographicSize = L::kSilhouetteCameraSize;
      sil->targetTexture = engine::RenderTarget::Create(128, 128);
      gm = s.CreateObject("GM")->AddComponent<GameManager>();
      gm->reference.SiloueteCam = sil;

      wood = MakeTestPiece(s);
      perfect = s.CreateObject("Perfect")->AddComponent<PerfectShapeController>();

      auto* toolObj = s.CreateObject("Chisel");
      // The head is 0.16 deep, so from z = -1.0 its edge starts at -0.84, which is 0.34 clear of
      // the uncut surface at radius 0.5. The free air test relies on that gap: its drag of 0.1
      // only brings the edge to -0.74.
      toolObj->transform().setPosition({0, 0.2f, -1.0f});
      auto* head = s.CreateObject("Head", &toolObj->transform());
      head->transform().setLocalScale({0.1f, 0.1f, 0.16f});
      // A constant curve of 1 gives the edge its full depth across the head, so the edge position
      // is simply the head's z plus 0.16.
      toolObj->AddComponent<Chisel>()->curve = engine::AnimationCurve::Constant(0, 1, 1);
      tool = toolObj->AddComponent<AvatarMovement>();
      tool->head = &head->transform();
    });
    perfect->meshDef = wood->meshDef;
    // The target radius of 0.2 lies well below the uncut 0.5, which leaves room to test wood above
    // the target and rings cut below it.
    perfect->PerfectLoops.assign(16, 0.2f);
    GameManager::EventOnStartGame.Fire();
  }
  Vector3 Head() const { return tool->HeadPosition(); }
  // Puts the head so its edge (depth 0.16, full curve) sits at radius r from the axis.
  void PlaceEdgeAt(float r) { tool->transform().setPosition({0, 0.2f, -(r + 0.16f)}); }
};

TEST_F(AvatarMovementTest, NothingMovesBeforeCarvingStarts) {
  tool->m_CanMove = false;
  Vector3 before = Head();
  tool->Move({0.1f, 0.1f});
  EXPECT_EQ(Head(), before);
}

TEST_F(AvatarMovementTest, FreeAirFollowsTheDragExactly) {
  Vector3 before = Head();
  tool->Move({0.05f, 0.1f});
  EXPECT_NEAR(Head().x, before.x + 0.05f, 1e-5f);
  EXPECT_NEAR(Head().z, before.z + 0.1f, 1e-5f);
}

TEST_F(AvatarMovementTest, WoodHalvesTheDragAndOvercutSlowsToATenth) {
  // The tool goes to z = -0.61, so its edge is at -0.45, 0.05 deep in the wood.
  PlaceEdgeAt(0.45f);  // inside the uncut surface (0.5), above the target (0.2)
  Vector3 before = Head();
  tool->Move({0, 0.02f});
  EXPECT_NEAR(Head().z - before.z, 0.01f, 1e-5f);
  // Rings already below the target: a tenth of the drag.
  for (auto& l : wood->meshDef->Loops) l.SetHalfWidth(0.15f);
  // The edge now sits 0.05 inside rings of radius 0.15, so the tool is still in contact and the
  // slower rate applies.
  PlaceEdgeAt(0.1f);
  before = Head();
  tool->Move({0, 0.02f});
  EXPECT_NEAR(Head().z - before.z, 0.002f, 1e-5f);
}

TEST_F(AvatarMovementTest, CutReportsTheMiddleRingOfTheTouchedRange) {
  PlaceEdgeAt(0.45f);
  std::vector<int> rings;
  Vector3 at;
  tool->EventOnCut.Subscribe([&](const std::vector<int>& r, Vector3 p) {
    rings = r;
    at = p;
  });
  tool->Move({0, 0.01f});
  ASSERT_FALSE(rings.empty());
  // Integer division rounds down, so touched rings 5 to 8 would give ring 6.
  const int mid = (rings.front() + rings.back()) / 2;
  EXPECT_EQ(at, wood->meshDef->GetLoopPos(mid));
}

TEST_F(AvatarMovementTest, ClampsKeepTheToolBeforeTheAxisAboveMinusTwoAndBesideThePiece) {
  tool->transform().setPosition({0, 0.2f, -0.3f});
  // Even a tenth of this drag would carry the head from -0.3 to -0.1, so slowing in wood cannot
  // explain a stop at -0.16; only the clamp can.
  tool->Move({0, 2.0f});
  EXPECT_LE(Head().z, -0.16f + 1e-5f);  // never deeper than its own depth past the axis
  tool->transform().setPosition({0, 0.2f, -1.9f});
  tool->Move({0, -1.0f});
  EXPECT_GE(Head().z, -2.0f);
  tool->Move({5.0f, 0});
  // The side limit depends on the silhouette camera's view, not the main camera's, so it is worked
  // out here from the world x of that camera's screen corner.
  const float e = gm->reference.SiloueteCam->ScreenToWorldPoint({0, 0, 0}).x;
  EXPECT_NEAR(Head().x, 0.125f - e, 1e-4f);
}

TEST_F(AvatarMovementTest, DragReaderFiresOnlyForRealMovementAndNotWhilePaused) {
  auto* reader = engine::SceneManager::Active()->CreateObject("Drag")->AddComponent<DragReader>();
  int drags = 0;
  DragReader::EventOnDragCamSpace.Subscribe([&](Vector2) { ++drags; });
  engine::Input::SetPointer({270, 300}, true);
  reader->OnPointerDown();
  Step();
  EXPECT_EQ(drags, 0);  // same point: no event
  engine::Input::SetPointer({280, 320}, true);
  gm->SetIsPause(true);
  Step();
  EXPECT_EQ(drags, 0);
  gm->SetIsPause(false);
  // The pointer moved 10 by 20 pixels during the pause; restarting from its present place keeps
  // that distance from arriving as a drag on the next step.
  reader->Reset();  // the next drag starts from here, no jump
  Step();
  EXPECT_EQ(drags, 0);
  engine::Input::SetPointer({290, 330}, true);
  Step();
  EXPECT_EQ(drags, 1);
}

}  // namespace
