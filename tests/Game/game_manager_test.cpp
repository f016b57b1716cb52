/*
 * Drives the level state machine through a small scene and checks the states it reaches, the
 * events it fires and the level it saves. The fixture loads the managers and one piece of wood,
 * then subscribes recorders that append each event to a shared list in firing order. Tests set a
 * state directly, fire another manager's event or step frames, then compare that list, the state
 * or the settings. The game's events, the restart flag and the games counter are static, so they
 * are reached through the class and not through the loaded instance.
 */
#include <string>
#include <vector>

#include "ClientOrder/ClientOfferManager.h"
#include "Finishing/PaintingManager.h"
#include "Game/LevelManager.h"
#include "Lathe/CylinderMesh.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/Wood.h"
#include "Progression/BossLevelManager.h"
#include "support/TestWorld.h"

namespace {

class GameManagerTest : public TestWorld {
 protected:
  GameManager* gm = nullptr;
  Wood* wood = nullptr;
  PaintingManager* painting = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      // Ten numbered sprites let a test read the chosen index from the name.
      for (int i = 0; i < 10; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "shape" + std::to_string(i);
        gm->shapes.push_back(sprite);
      }
      s.CreateObject("LevelManager")->AddComponent<LevelManager>();
      s.CreateObject("ShapeAnalys")->AddComponent<ShapeAnalys>();
      painting = s.CreateObject("Painting")->AddComponent<PaintingManager>();
      auto* woodObj = s.CreateObject("Wood");
      auto* meshObj = s.CreateObject("Mesh", &woodObj->transform());
      meshObj->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({8, 12});
      auto* def = woodObj->AddComponent<MeshDeform>();
      def->meshFilter = meshObj->GetComponent<engine::MeshFilter>();
      def->maxDifference = 0.01f;
      wood = woodObj->AddComponent<Wood>();
      wood->meshDef = def;
      s.CreateObject("WoodManager")->AddComponent<WoodManager>()->InitialWood = wood;
    });
    auto rec = [this](const char* name) { return [this, name] { events.emplace_back(name); }; };
    GameManager::EventOnClientOrder.Subscribe(rec("ClientOrder"));
    // The restart flag is read inside the handler, which shows whether it is still set while the
    // event fires.
    GameManager::EventOnStartGame.Subscribe(
        [this] { events.push_back(GameManager::HasRestarted() ? "StartGame(restarted)" : "StartGame"); });
    GameManager::EventOnSmooting.Subscribe(rec("Smooting"));
    GameManager::EventOnPainting.Subscribe(rec("Painting"));
    // Records the state as the handler sees it: painting must end before the state leaves
    // PAINTING, so listeners can still work on the painted piece.
    GameManager::EventOnPaintingEnd.Subscribe(
        [this] { events.push_back(gm->State() == GameState::PAINTING ? "PaintingEnd(in PAINTING)" : "PaintingEnd"); });
    GameManager::EventOnStencil.Subscribe(rec("Stencil"));
    GameManager::EventOnFinalForced.Subscribe(rec("FinalForced"));
    GameManager::EventOnFinal.Subscribe(rec("Final"));
    // The counter is captured at firing time. A first level records Next(0) and ends with a count
    // of 1, so the count rises only after the listeners have run.
    GameManager::EventOnNextLevel.Subscribe(
        [this] { events.push_back("Next(" + std::to_string(GameManager::s_GamesPlayed) + ")"); });
  }
  void Go(GameState s) { gm->SetState(s); }
};

using V = std::vector<std::string>;

TEST_F(GameManagerTest, NormalLevelRunsThroughEveryStateWithItsEvents) {
  Go(GameState::CLIENT);
  Go(GameState::TURNING);
  Go(GameState::SMOOTHING);
  Go(GameState::PAINTING);
  // Without paint the STENCIL state would fall through to FINAL, as
  // StencilWithNothingPaintedEndsInFinal shows.
  painting->MarkPainted();
  Go(GameState::STENCIL);
  Go(GameState::FINAL);
  Go(GameState::NEXT);
  EXPECT_EQ(events, (V{"ClientOrder", "StartGame", "Smooting", "Painting", "PaintingEnd(in PAINTING)", "Stencil",
                       "Final", "Next(0)"}));
  EXPECT_EQ(GameManager::s_GamesPlayed, 1);
}

TEST_F(GameManagerTest, ClientAfterRestartGoesStraightToTurningAndClearsTheFlagAfterwards) {
  GameManager::s_Restarted = true;
  Go(GameState::CLIENT);
  EXPECT_EQ(gm->State(), GameState::TURNING);
  // No ClientOrder is recorded: a restart skips the offer. The flag survives until StartGame has
  // fired and is cleared after it.
  EXPECT_EQ(events, (V{"StartGame(restarted)"}));
  EXPECT_FALSE(GameManager::HasRestarted());
}

TEST_F(GameManagerTest, StencilWithNothingPaintedEndsInFinal) {
  Go(GameState::PAINTING);
  // Drops the Painting event, so the list holds only what the STENCIL request causes.
  events.clear();
  Go(GameState::STENCIL);
  EXPECT_EQ(gm->State(), GameState::FINAL);
  EXPECT_EQ(events, (V{"PaintingEnd(in PAINTING)", "Final"}));
}

TEST_F(GameManagerTest, SmoothingWithAllWoodLostForcesFinal) {
  // A half width of 0.01 on every ring counts as lost wood, while 0.02 on a single ring below does
  // not.
  for (auto& l : wood->meshDef->Loops) l.SetHalfWidth(0.01f);
  Go(GameState::SMOOTHING);
  EXPECT_EQ(gm->State(), GameState::FINAL);
  EXPECT_TRUE(gm->WasFinalForced());
  // The forced event comes before the ordinary one, and Smooting is not fired at all.
  EXPECT_EQ(events, (V{"FinalForced", "Final"}));
  // One ring left standing keeps the level going.
  wood->meshDef->Loops[3].halfWidth = 0.02f;
  EXPECT_FALSE(ShapeAnalys::Instance()->IsPlayerLoostWood());
}

TEST_F(GameManagerTest, ShapeSelectionWrapsTheList) {
  engine::Settings::SetInt("Level", 13);
  // Ten shapes: 13 % 10 gives shape3, and an offset of 2 gives 15 % 10, shape5.
  EXPECT_EQ(gm->CurrentSprite()->name, "shape3");
  EXPECT_EQ(gm->GetSpriteByIndexFromLevel(2)->name, "shape5");
}

TEST_F(GameManagerTest, ReplayReadsTheReplayedLevelAndIgnoresWrites) {
  engine::Settings::SetInt("Level", 4);
  // Asking to replay the saved level itself is ordinary play, not a replay.
  gm->ReplayLevel(4);
  EXPECT_FALSE(gm->IsReplaying());
  gm->ReplayLevel(1);
  EXPECT_EQ(gm->Level(), 1);
  // During a replay the write is dropped, so the saved 4 survives.
  gm->SetLevel(9);
  EXPECT_EQ(engine::Settings::GetInt("Level"), 4);
}

TEST_F(GameManagerTest, CompletingThenRestartingLeavesTheSavedLevel) {
  engine::Settings::SetInt("Level", 2);
  ShapeAnalys::EventOnLevelCompleted.Fire();
  EXPECT_EQ(engine::Settings::GetInt("Level"), 3);
  EXPECT_TRUE(gm->LevelCompleted());
  // The handle turns false once the object is destroyed, which proves that the reload replaced the
  // old manager.
  auto handle = gm->HandleOf(gm);
  gm->RestartButton();
  EXPECT_EQ(engine::Settings::GetInt("Level"), 2);
  EXPECT_TRUE(GameManager::s_Restarted);
  Step();  // the reload happens at the end of the frame
  EXPECT_FALSE(handle);
  EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, BossLevelHoldsTheStateUntilTheLastStep) {
  auto* boss = engine::SceneManager::Active()->CreateObject("Boss")->AddComponent<BossLevelManager>();
  boss->SetBossLevel(true);
  // Both requests are held back and not queued: finishing the last step moves on one state, to
  // CLIENT, not two.
  gm->NextState();
  gm->NextState();
  EXPECT_EQ(gm->State(), GameState::START);
  boss->FinishLastStep();
  EXPECT_EQ(gm->State(), GameState::CLIENT);
}

TEST_F(GameManagerTest, InterstitialGateWaitsForTheSdkCompletion) {
  Go(GameState::TURNING);
  gm->CheckFSABTests();
  EXPECT_EQ(gm->State(), GameState::TURNING);
  Step();
  EXPECT_EQ(gm->State(), GameState::SMOOTHING);
}

TEST_F(GameManagerTest, AcceptedOfferRaisesTheLevelByTheDeclinedCountAfterADelay) {
  Go(GameState::CLIENT);
  int increases = 0;
  GameManager::EventOnLevelIncrease.Subscribe([&] { ++increases; });
  // Two declined clients raise the level from 0 to 2, yet the increase event fires once for the
  // whole jump.
  ClientOfferManager::EventOnOfferAccepted.Fire(2);
  Step(20);
  EXPECT_EQ(gm->State(), GameState::CLIENT);
  Step(10);  // past 0.4 s of real time
  EXPECT_EQ(gm->State(), GameState::TURNING);
  EXPECT_EQ(engine::Settings::GetInt("Level"), 2);
  EXPECT_EQ(increases, 1);
}

TEST_F(GameManagerTest, MainMenuReportsAReloadAfterAFinishedLevel) {
  std::vector<bool> seen;
  // A nonzero count marks a level finished earlier in this run. It is set before the first Step,
  // where the menu event fires.
  GameManager::s_GamesPlayed = 1;
  GameManager::EventOnMainMenu.Subscribe([&](bool b) { seen.push_back(b); });
  Step();
  EXPECT_EQ(seen, (std::vector<bool>{true}));
}

}  // namespace
