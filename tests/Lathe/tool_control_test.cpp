/*
 * Drives the switch between lathe tools through static game events and reads the result from the
 * looks' positions and active flags. The fixture hangs a chisel manager and a sponge manager under
 * one object, which also holds the swap animation and the control that links them. The tests step
 * once before asking a manager for its look, then fire stage or drag events and step on where a
 * swap has to run out.
 */
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/DragReader.h"
#include "support/TestPiece.h"
#include "support/TestWorld.h"

namespace {

// A look that moves like a tool: a small cutting head, well clear of the piece.
engine::Prefab Look(const char* name, engine::Vector3 at) {
  // The position is captured by value because the prefab keeps this builder and runs it after the
  // call has returned.
  return {name, [at](engine::GameObject& g) {
            g.transform().setPosition(at);
            auto* head = g.scene().CreateObject("Head", &g.transform());
            head->transform().setLocalScale({0.06f, 0.06f, 0.16f});
            g.AddComponent<AvatarMovement>()->head = &head->transform();
            g.AddComponent<Avatar>();
          }};
}

class ToolControlTest : public TestWorld {
 protected:
  AvatarManagersControl* control = nullptr;
  AvatarManager *chisels = nullptr, *sponges = nullptr;
  SwapAnimation* swap = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    Load([this](engine::Scene& s) {
      s.CreateObject("GM")->AddComponent<GameManager>();
      MakeTestPiece(s);
      auto* tools = s.CreateObject("Tools");
      chisels = s.CreateObject("C", &tools->transform())->AddComponent<AvatarManager>();
      // Two looks, so that a test can tell the one shown from a second that must stay hidden.
      chisels->avatarTemplates = {Look("Chisel", {0, 0, -1}), Look("Gouge", {0, 0, -1})};
      sponges = s.CreateObject("S", &tools->transform())->AddComponent<AvatarManager>();
      sponges->m_Type = EAvatarType::SPOONGE;
      sponges->header = "SPONGES";
      sponges->avatarTemplates = {Look("Sponge", {0, 0, -1})};
      swap = tools->AddComponent<SwapAnimation>();
      swap->startPos = {0, 0, -3};
      // One swap lasts 1 / 2 = 0.5 s, or 30 frames at 60 a second; the tests' Step(40) outlasts it
      // by ten frames.
      swap->speed = 2;
      control = tools->AddComponent<AvatarManagersControl>();
      control->avatarsManager = {chisels, sponges};
      control->swapAnim = swap;
    });
  }
};

TEST_F(ToolControlTest, NoSavedIndexShowsTheFirstLookOfEachTool) {
  Step();
  EXPECT_EQ(control->ActiveManager(), chisels);
  EXPECT_EQ(chisels->GetAvatar()->gameObject().name(), "Chisel");
  EXPECT_TRUE(chisels->GetAvatar()->gameObject().activeSelf());
  EXPECT_FALSE(chisels->avatars[1]->gameObject().activeSelf());
}

TEST_F(ToolControlTest, SmoothingSwapsOnceAndPaintingStopsDrags) {
  Step();
  int swaps = 0;
  SwapAnimation::EventOnSwap.Subscribe([&](Avatar*, Avatar*) { ++swaps; });
  GameManager::EventOnSmooting.Fire();
  // No step lies between the event and this check: the active tool changes at once, while the
  // animation still has to run.
  EXPECT_EQ(control->ActiveManager(), sponges);
  Avatar* sponge = sponges->GetAvatar();
  DragReader::EventOnDragCamSpace.Fire({0.1f, 0});  // during the swap: nothing moves
  EXPECT_FALSE(swap->IsReady());
  Step(40);  // half a second at two swaps per second
  EXPECT_TRUE(swap->IsReady());
  // Counted after the animation has ended, so a second report at either its start or its end would
  // show here.
  EXPECT_EQ(swaps, 1);
  EXPECT_FALSE(chisels->GetAvatar()->gameObject().activeSelf());
  EXPECT_NEAR(sponge->transform().position().z, -1, 1e-4f);  // arrived where the chisel was
  GameManager::EventOnPainting.Fire();
  EXPECT_FALSE(control->enabled());
}

TEST_F(ToolControlTest, ADragDuringASwapMovesNoLookAndTheFirstDragAfterItMovesTheNewOne) {
  Step();
  GameManager::EventOnStartGame.Fire();
  Avatar* chisel = chisels->GetAvatar();
  const float x0 = chisel->transform().position().x;
  DragReader::EventOnDragCamSpace.Fire({0.1f, 0});  // in free air the look follows the drag
  ASSERT_NEAR(chisel->transform().position().x, x0 + 0.1f, 1e-5f);

  GameManager::EventOnSmooting.Fire();
  Avatar* sponge = sponges->GetAvatar();
  // Twenty frames are a third of a second, which fits inside the half-second swap. Each round
  // reads both positions, fires a drag and compares before stepping, so the animation's own
  // movement between frames is not mistaken for the drag's and the comparison can be exact.
  for (int frame = 0; frame < 20 && !swap->IsReady(); ++frame) {
    const engine::Vector3 chiselAt = chisel->transform().position(), spongeAt = sponge->transform().position();
    DragReader::EventOnDragCamSpace.Fire({0.1f, 0});
    EXPECT_EQ(chisel->transform().position(), chiselAt) << "frame " << frame;
    EXPECT_EQ(sponge->transform().position(), spongeAt) << "frame " << frame;
    Step();
  }
  Step(40);
  ASSERT_TRUE(swap->IsReady());
  // Up to twenty drags of 0.1 fell within the swap. Had they moved a look or been saved up for
  // later, x would be off by as much as 2.
  const float arrived = sponge->transform().position().x;
  EXPECT_NEAR(arrived, x0 + 0.1f, 1e-4f);  // where the chisel was, untouched by the drags
  DragReader::EventOnDragCamSpace.Fire({0.1f, 0});
  EXPECT_NEAR(sponge->transform().position().x, arrived + 0.1f, 1e-5f);
}

TEST_F(ToolControlTest, ResetPutsTheToolBackWhereTheSceneStarted) {
  Step();
  Avatar* chisel = chisels->GetAvatar();
  chisel->transform().setPosition({0.3f, 0, -0.4f});
  chisels->ResetAvatarStartPos(false);
  EXPECT_EQ(chisel->transform().position(), (engine::Vector3{0, 0, -1}));
}

}  // namespace
