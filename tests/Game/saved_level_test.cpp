// A saved level the game cannot use must never brick it: it is logged and brought back into
// range at launch, and raising the level (completion, declined clients) never overflows.
#include <climits>

#include "ClientOrder/ClientOfferManager.h"
#include "Lathe/CylinderMesh.h"
#include "Lathe/Wood.h"
#include "Scenes/WoodLooks.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace {

// Each test stores a level first and launches afterwards, because the saved value is checked and
// corrected during the launch. Launch can be called repeatedly in one test to play the next start
// of the game with the settings kept.
class SavedLevelTest : public TestWorld {
 protected:
  GameManager* gm = nullptr;
  Wood* wood = nullptr;

  // One launch of a level scene: the level flow and a piece that picks its look by level.
  void Launch() {
    Load([this](engine::Scene& s) {
      gm = s.CreateObject("GM")->AddComponent<GameManager>();
      // Two shapes are enough for a bad index to show: -3 % 2 is -1 in C++.
      gm->shapes = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
      auto* obj = s.CreateObject("Wood");
      auto* mesh = s.CreateObject("Mesh", &obj->transform());
      mesh->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({8, 12});
      auto* r = mesh->AddComponent<engine::MeshRenderer>();
      auto* def = obj->AddComponent<MeshDeform>();
      def->meshFilter = mesh->GetComponent<engine::MeshFilter>();
      def->maxDifference = 0.01f;
      wood = obj->AddComponent<Wood>();
      wood->mRenderer = r;
      wood->newWoodMaterials = Scenes::MakeWoodLooks();
      s.CreateObject("WM")->AddComponent<WoodManager>()->InitialWood = wood;
    });
  }
};

TEST_F(SavedLevelTest, ANegativeSavedLevelIsLoggedAndPlaysFromTheFirstLevel) {
  // Division truncates toward zero, so -1 / 2 still gives look 0, while -2 / 2 gives -1, before
  // the first look. INT_MIN covers the far end, which has no positive counterpart.
  for (int saved : {-1, -2, -3, -1001, INT_MIN}) {
    SCOPED_TRACE(saved);
    engine::Settings::SetInt("Level", saved);
    // The capture starts before the launch because the error is logged during it.
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(gm->Level(), 0);
    // The default of 123 would come back if the key were absent, so 0 proves a real write.
    EXPECT_EQ(engine::Settings::GetInt("Level", 123), 0) << "the corrected level is saved";
    EXPECT_TRUE(log.Contains("saved level", engine::LogLevel::Error));
    EXPECT_EQ(wood->GetWoodMaterial(), &wood->newWoodMaterials[0]);
    EXPECT_NE(gm->CurrentSprite(), nullptr);
    Step(2);
  }
}

TEST_F(SavedLevelTest, AValidSavedLevelIsTakenAsItIsWithoutComplaint) {
  for (int saved : {0, 1, 57, INT_MAX}) {
    SCOPED_TRACE(saved);
    engine::Settings::SetInt("Level", saved);
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(gm->Level(), saved);
    EXPECT_FALSE(log.Contains("saved level"));
    const size_t looks = wood->newWoodMaterials.size();
    // A look lasts two levels: 0 and 1 share the first, and 57 gives 28 before wrapping by the
    // number of looks.
    EXPECT_EQ(wood->GetWoodMaterial(), &wood->newWoodMaterials[static_cast<size_t>(saved / 2) % looks]);
  }
}

TEST_F(SavedLevelTest, CompletingTheLargestLevelKeepsItAndTheNextLaunchStillPlays) {
  engine::Settings::SetInt("Level", INT_MAX);
  Launch();
  // Adding one to INT_MAX would overflow, so the level stays where it is.
  gm->OnLevelCompleted();
  EXPECT_EQ(gm->Level(), INT_MAX);
  EXPECT_EQ(engine::Settings::GetInt("Level"), INT_MAX);
  Launch();
  EXPECT_EQ(gm->Level(), INT_MAX);
  Step(2);
}

TEST_F(SavedLevelTest, DeclinedClientsNearTheLargestLevelNeverWrapTheCounter) {
  engine::Settings::SetInt("Level", INT_MAX - 1);
  Launch();
  gm->SetState(GameState::CLIENT);
  // Only one step is left below INT_MAX, so a raise by 5 must stop at the limit.
  ClientOfferManager::EventOnOfferAccepted.Fire(5);
  Step(30);  // past the 0.4 s delay
  EXPECT_EQ(gm->State(), GameState::TURNING);
  EXPECT_EQ(gm->Level(), INT_MAX);
}

TEST_F(SavedLevelTest, ARestartTakesTheCompletionBackOnceNeverBelowZero) {
  // From 0, completion gives 1 and the first restart 0; a second subtraction would save -1, which
  // the next launch would report as an error.
  for (int saved : {0, 5}) {
    SCOPED_TRACE(saved);
    engine::Settings::SetInt("Level", saved);
    Launch();
    gm->OnLevelCompleted();
    EXPECT_EQ(gm->Level(), saved + 1);
    gm->OnRestartLevel();
    EXPECT_EQ(gm->Level(), saved);
    gm->OnRestartLevel();  // a second press before the reload takes nothing more back
    EXPECT_EQ(gm->Level(), saved);
  }
}

}  // namespace
