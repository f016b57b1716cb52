// The shape scoring at the two stages of a level, in the level scene: at SMOOTHING it
// scores the piece, fails it at or below the minimum accuracy or snaps it to the target
// from the automatic threshold; at PAINTING it keeps the better score and adds the bonus,
// or takes the mean of a boss level's steps.
#include "Game/LevelManager.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/Wood.h"
#include "Scenes/GameplayScene.h"
#include "support/TestWorld.h"

namespace {

class ShapeScoringStages : public TestWorld {
 protected:
  ShapeAnalys* analys = nullptr;
  PerfectShapeController* perfect = nullptr;
  MeshDeform* piece = nullptr;
  int failed = 0, completed = 0;

  void SetUp() override {
    TestWorld::SetUp();
    Load([](engine::Scene& s) { Scenes::BuildGameplay(s, false); });
    Step(2);
    analys = ShapeAnalys::Instance();
    perfect = PerfectShapeController::Instance();
    piece = Wood::Instance()->meshDef;
    ASSERT_TRUE(analys && perfect && piece && LevelManager::Instance());
    ShapeAnalys::EventOnLevelFailed.Subscribe([this] { ++failed; });
    ShapeAnalys::EventOnLevelCompleted.Subscribe([this] { ++completed; });
  }
  // The piece carved to the target (scores close to 1), or left uncut (scores 0).
  void CarvePerfect() { perfect->ApplyPerfectProfile(); }
  bool AtTheTarget() const {
    for (int i = 0; i < piece->LoopCount(); ++i)
      if (std::abs(piece->Loops[static_cast<size_t>(i)].halfWidth - perfect->PerfectLoops[static_cast<size_t>(i)]) >
          1e-5f)
        return false;
    return true;
  }
  void Smoothing() {
    GameManager::EventOnSmooting.Fire();
    Step(90);  // 1.5 s: any perfect-shape animation has run out
  }
};

TEST_F(ShapeScoringStages, AScoreAtOrBelowTheMinimumFailsTheLevelAndIsNotPerfected) {
  // An uncut piece scores 0, which is at the default minimum of 0.
  Smoothing();
  EXPECT_EQ(ShapeAnalys::Accuracy, 0.0f);
  EXPECT_EQ(failed, 1);
  // A good piece fails too when the client asks for more than it scores.
  LevelManager::Instance()->SetMinAccuracy(1.0f);
  CarvePerfect();
  for (auto& ring : piece->Loops) ring.SetHalfWidth(ring.halfWidth - 0.002f);  // just off the target
  Smoothing();
  EXPECT_GT(ShapeAnalys::Accuracy, 0.75f);
  EXPECT_EQ(failed, 2);
  EXPECT_FALSE(AtTheTarget()) << "a failed piece is not snapped to the target";
}

TEST_F(ShapeScoringStages, FromTheThresholdOnThePieceIsAnimatedOntoTheTarget) {
  CarvePerfect();
  for (auto& ring : piece->Loops) ring.SetHalfWidth(ring.halfWidth - 0.002f);
  analys->autoPerfectShapeTreshold = 1.01f;  // out of reach: left as carved
  Smoothing();
  EXPECT_GT(ShapeAnalys::Accuracy, 0.75f);
  EXPECT_FALSE(AtTheTarget());
  analys->autoPerfectShapeTreshold = 0.75f;
  Smoothing();
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(AtTheTarget());
}

TEST_F(ShapeScoringStages, PaintingKeepsTheBetterScoreAndAddsATenthUpToOne) {
  struct Case {
    float smoothing, final;
  };
  // The uncut piece scores 0 at PAINTING, so the SMOOTHING score is the better one.
  for (Case c : {Case{0, 0}, Case{0.5f, 0.6f}, Case{0.8f, 0.9f}, Case{0.95f, 1.0f}}) {
    SCOPED_TRACE(c.smoothing);
    ShapeAnalys::Accuracy = c.smoothing;
    const int before = completed;
    GameManager::EventOnPainting.Fire();
    EXPECT_NEAR(ShapeAnalys::Accuracy, c.final, 1e-6f);
    EXPECT_EQ(completed, before + 1) << "every level reaching PAINTING counts as completed";
  }
}

TEST_F(ShapeScoringStages, AFailedPieceStaysFailedThroughPaintingAndTheLevelDoesNotMoveOn) {
  const int level = GameManager::Instance()->Level();
  LevelManager::Instance()->SetMinAccuracy(0.5f);
  Smoothing();  // the uncut piece scores 0
  ASSERT_EQ(failed, 1);
  GameManager::EventOnPainting.Fire();
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(LevelManager::Instance()->LevelCompleted());
  EXPECT_EQ(GameManager::Instance()->Level(), level) << "a failed level is played again";
  // A piece that passes its order counts as completed at PAINTING.
  CarvePerfect();
  Smoothing();
  EXPECT_EQ(failed, 1);
  GameManager::EventOnPainting.Fire();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(LevelManager::Instance()->LevelCompleted());
  EXPECT_EQ(GameManager::Instance()->Level(), level + 1);
}

TEST_F(ShapeScoringStages, APieceBetterAtPaintingThanAtSmoothingKeepsItsPaintingScore) {
  CarvePerfect();
  ShapeAnalys::Accuracy = 0.2f;  // smoothing and the perfect shape can only raise it
  GameManager::EventOnPainting.Fire();
  EXPECT_GT(ShapeAnalys::Accuracy, 0.95f);
}

TEST_F(ShapeScoringStages, ABossLevelEndsWithTheMeanOfItsStepsWhateverThePieceLooksLike) {
  analys->isBossMode = true;
  analys->bossModeAccuracy = {0.6f, 0.8f, 1.0f};
  CarvePerfect();
  GameManager::EventOnPainting.Fire();
  EXPECT_NEAR(ShapeAnalys::Accuracy, 0.9f, 1e-6f);
  EXPECT_EQ(completed, 1);
}

}  // namespace
