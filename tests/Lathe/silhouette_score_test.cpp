#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/GameManager.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/RingSilhouette.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/Wood.h"
#include "Scenes/GameplayScene.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/ShapeLibrary.h"
#include "Scenes/SilhouetteRig.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "support/TestWorld.h"

namespace {

engine::SpriteRef SpriteOf(engine::Image img) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = "hand-made";
  s->width = img.Width();
  s->height = img.Height();
  s->texture = std::make_shared<engine::Texture>(std::move(img));
  return s;
}

// The level scene's silhouette camera and piece, and the scorer, with nothing else.
class SilhouetteScore : public TestWorld {
 protected:
  engine::Camera* camera = nullptr;
  MeshDeform* piece = nullptr;
  ShapeAnalys* analys = nullptr;
  std::vector<engine::SpriteRef> shapes;
  engine::Image minimap;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      camera = Scenes::MakeSilhouetteCamera(s);
      piece = Scenes::MakePieceForSilhouette(s);
      analys = s.CreateObject("ShapeAnalys")->AddComponent<ShapeAnalys>();
    });
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(piece->LoopCount(), Scenes::Layout::kPieceRings);
    shapes = ShapeLibrary::LoadLevelShapes();
    ASSERT_FALSE(shapes.empty()) << "no silhouettes shipped in assets/Sprites/Shapes";
  }

  std::vector<float> PerfectLoops(const engine::Sprite& target) const {
    return PerfectShapeController::ProfileFromSprite(target, piece->LoopCount(), piece->transform().lossyScale().y);
  }
  // Drawn as the scoring draws it: from the rings.
  float ScoreOfPiece(const engine::Sprite& target) {
    EXPECT_TRUE(DrawRingSilhouette(*camera, *piece, minimap));
    return analys->Score(minimap, target);
  }
};

TEST_F(SilhouetteScore, ShippedSilhouettesMatchTheMinimapAndAreCarvable) {
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape->name);
    EXPECT_EQ(shape->width, Scenes::Layout::kMinimapSize);
    EXPECT_EQ(shape->height, Scenes::Layout::kMinimapSize);
    // Every ring has wood to keep and wood to take off: no ring is asked to vanish
    // (it would drop) or to stay the full blank.
    for (float r : PerfectLoops(*shape)) {
      EXPECT_GE(r, 0.06f);
      EXPECT_LE(r, 0.48f);
    }
  }
}

TEST_F(SilhouetteScore, PieceCarvedToThePerfectProfileScoresAtLeast95) {
  for (const auto& shape : shapes) {
    piece->ResetMesh();
    Scenes::SetRingHalfWidths(*piece, PerfectLoops(*shape));
    EXPECT_GE(ScoreOfPiece(*shape), 0.95f) << shape->name;
  }
}

TEST_F(SilhouetteScore, UncutPieceScoresZeroAgainstEverySilhouette) {
  for (const auto& shape : shapes) EXPECT_EQ(ScoreOfPiece(*shape), 0.0f) << shape->name;
}

// The rig draws front faces only; the piece's back faces add nothing to its outline, so
// the picture is the one drawn with every face, on the uncut piece and carved ones.
TEST_F(SilhouetteScore, FrontFacesAloneDrawTheWholeSilhouette) {
  std::vector<std::vector<float>> profiles;
  for (const auto& shape : shapes) profiles.push_back(PerfectLoops(*shape));
  std::vector<float> jagged(piece->LoopCount());
  for (size_t i = 0; i < jagged.size(); ++i) jagged[i] = 0.1f + 0.35f * static_cast<float>((i * 7) % 11) / 10.0f;
  profiles.push_back(jagged);
  profiles.emplace_back();  // uncut
  ASSERT_EQ(camera->replacementMaterial->state.cull, engine::CullMode::Back);
  for (size_t p = 0; p < profiles.size(); ++p) {
    SCOPED_TRACE(p);
    piece->ResetMesh();
    Scenes::SetRingHalfWidths(*piece, profiles[p]);
    engine::Image culled, everyFace;
    ASSERT_TRUE(Scenes::RenderSilhouette(*camera, culled));
    camera->replacementMaterial->state.cull = engine::CullMode::Off;
    ASSERT_TRUE(Scenes::RenderSilhouette(*camera, everyFace));
    camera->replacementMaterial->state.cull = engine::CullMode::Back;
    int differing = 0, covered = 0;
    for (int y = 0; y < culled.Height(); ++y)
      for (int x = 0; x < culled.Width(); ++x) {
        differing += culled.GetPixel(x, y).a != everyFace.GetPixel(x, y).a;
        covered += everyFace.GetPixel(x, y).a != 0;
      }
    EXPECT_GT(covered, 0);
    EXPECT_EQ(differing, 0);
  }
}

// The level scene itself: its silhouette camera sees a piece carved to the level's
// perfect profile just as the rig that drew the target did.
class SilhouetteScoreInTheLevelScene : public TestWorld {};

TEST_F(SilhouetteScoreInTheLevelScene, PerfectPieceLooksAsTheRigDrewItAndScoresHigh) {
  Load([](engine::Scene& s) { Scenes::BuildGameplay(s, false); });
  Step(2);
  GameManager* gm = GameManager::Instance();
  Wood* wood = Wood::Instance();
  PerfectShapeController* perfect = PerfectShapeController::Instance();
  ShapeAnalys* analys = ShapeAnalys::Instance();
  ASSERT_TRUE(gm && wood && wood->meshDef && perfect && analys && gm->reference.SiloueteCam);
  const engine::SpriteRef target = gm->CurrentSprite();
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(perfect->PerfectLoops.size(), static_cast<size_t>(wood->meshDef->LoopCount()));
  perfect->ApplyPerfectProfile();
  EXPECT_GE(analys->Analyse(), 0.95f) << target->name;

  // The same profile on the rig: the two minimaps agree but for a few edge pixels (the
  // level scene's piece may have turned a little on the lathe).
  const engine::Image level = analys->Minimap();
  const std::vector<float> loops = perfect->PerfectLoops;
  engine::Image rigMinimap;
  Load([&](engine::Scene& s) {
    engine::Camera* cam = Scenes::MakeSilhouetteCamera(s);
    Scenes::SetRingHalfWidths(*Scenes::MakePieceForSilhouette(s), loops);
    EXPECT_TRUE(Scenes::RenderSilhouette(*cam, rigMinimap));
  });
  ASSERT_EQ(rigMinimap.Width(), level.Width());
  ASSERT_EQ(rigMinimap.Height(), level.Height());
  int differing = 0;
  for (int y = 0; y < level.Height(); ++y)
    for (int x = 0; x < level.Width(); ++x) differing += level.GetPixel(x, y).a != rigMinimap.GetPixel(x, y).a;
  EXPECT_LE(differing, 32);
}

// The scoring rule on 100 x 100 pictures (10000 pixels, so every ratio below is exact):
// a ratio of 0.1 or more scores 0, 0.01 or less scores 1, linear between.
class SilhouetteScoringRule : public TestWorld {
 protected:
  ShapeAnalys* analys = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) { analys = s.CreateObject("ShapeAnalys")->AddComponent<ShapeAnalys>(); });
  }
  // A minimap whose first `count` pixels differ from a clear target by `alphaDifference`.
  float ScoreWithMismatches(int count, uint8_t alphaDifference = 255) const {
    engine::Image minimap(100, 100);
    auto px = minimap.Pixels();
    for (int i = 0; i < count; ++i) px[static_cast<size_t>(i)].a = alphaDifference;
    return analys->Score(minimap, *SpriteOf(engine::Image(100, 100)));
  }
};

TEST_F(SilhouetteScoringRule, RangeEndsScoreExactlyZeroAndOneAndBeyondIsClamped) {
  struct Case {
    int mismatches;
    float score;
  };
  for (const Case c :
       {Case{1000, 0.0f}, Case{100, 1.0f}, Case{2000, 0.0f}, Case{10000, 0.0f}, Case{50, 1.0f}, Case{0, 1.0f}}) {
    EXPECT_EQ(ScoreWithMismatches(c.mismatches), c.score) << c.mismatches << " mismatches";
  }
  // Halfway between the ends: 550 mismatches score 0.5.
  EXPECT_NEAR(ScoreWithMismatches(550), 0.5f, 1e-5f);
}

TEST_F(SilhouetteScoringRule, WoodMissingFromTheTargetCountsLikeWoodLeftOver) {
  engine::Image target(100, 100);
  auto px = target.Pixels();
  for (size_t i = 0; i < 1000; ++i) px[i].a = 255;
  EXPECT_EQ(analys->Score(engine::Image(100, 100), *SpriteOf(std::move(target))), 0.0f);
}

TEST_F(SilhouetteScoringRule, OnlyAnAlphaDifferenceAboveATenthIsAMismatch) {
  // 25/255 is just under 0.1 and 26/255 just over.
  EXPECT_EQ(ScoreWithMismatches(2000, 25), 1.0f);
  EXPECT_EQ(ScoreWithMismatches(2000, 26), 0.0f);
}

TEST_F(SilhouetteScoringRule, MissingPicturesScoreZero) {
  engine::Sprite noTexture;
  EXPECT_EQ(analys->Score(engine::Image(100, 100), noTexture), 0.0f);
  EXPECT_EQ(analys->Score(engine::Image(), *SpriteOf(engine::Image(100, 100))), 0.0f);
}

}  // namespace
