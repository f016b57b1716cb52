// The target shapes over the level: the finished piece's outline stands over the piece
// only once the level is done, in the counter-testing scene as in the plain one, and the
// counter version's small picture of the target stays in view.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/GameEvents.h"
#include "Game/GameManager.h"
#include "Scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshComponents.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

class TargetDisplay : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(540, 960);
    Scenes::RegisterAll();
  }
  void TearDown() override {
    engine::Sdk::SetCohortName("");
    TestWorld::TearDown();
  }
  static bool Shown(const char* name) {
    engine::GameObject* obj = ActiveScene().FindObject(name);
    return obj && obj->activeInHierarchy();
  }
  // The vertices of the mesh an object draws (0 without one).
  static int Vertices(const char* name) {
    engine::GameObject* obj = ActiveScene().FindObject(name);
    const auto* filter = obj ? obj->GetComponent<engine::MeshFilter>() : nullptr;
    return filter && filter->mesh ? filter->mesh->VertexCount() : 0;
  }

  // The finished piece's outline through a level of the cohort's gameplay scene.
  static void PlayThrough(const char* cohort) {
    engine::Sdk::SetCohortName(cohort);
    engine::SceneManager::LoadNow(Scenes::kBootstrap);
    Step(4);  // the bootstrap hands over to the gameplay scene of the cohort
    ASSERT_NE(ActiveScene().FindObject("FinalShape"), nullptr);
    EXPECT_FALSE(Shown("FinalShape")) << "on the start screen";
    GameEvents::EventOnStartGame.Fire();
    Step();
    EXPECT_FALSE(Shown("FinalShape")) << "while carving";
    // An outline on screen has its line, however long it was hidden before.
    if (Shown("TargetOutline")) {
      EXPECT_GT(Vertices("TargetOutline"), 0) << "while carving";
    }
    LevelEvents::EventOnLevelCompleted.Fire(true);
    // From the frame it is switched on in, whatever else runs before that frame is drawn.
    EXPECT_GT(Vertices("FinalShape"), 0) << "as the level is completed";
    Step();
    EXPECT_TRUE(Shown("FinalShape")) << "over the finished piece";
  }
};

TEST_F(TargetDisplay, TheFinishedOutlineShowsOnlyOnceTheLevelIsCompleted) { PlayThrough(""); }

TEST_F(TargetDisplay, TheFinishedOutlineShowsOnlyOnceTheLevelIsCompletedInTheCounterVersion) {
  PlayThrough("CounterTestingVersion");
}

// The counter version carves without the outline over the piece: the small picture of the
// target is the player's guide, so nothing of the level's interface may cover it.
TEST_F(TargetDisplay, TheCounterVersionsTargetPictureIsOnScreenClearOfTheInterface) {
  engine::Sdk::SetCohortName("CounterTestingVersion");
  engine::SceneManager::LoadNow(Scenes::kBootstrap);
  Step(4);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->NextState();  // the counter version goes from the start screen straight to carving
  ASSERT_EQ(gm->State(), GameState::TURNING);
  Step(180);  // the view settles on the lathe
  engine::GameObject* minimap = ActiveScene().FindObject("MinimapShape");
  ASSERT_NE(minimap, nullptr);
  ASSERT_TRUE(minimap->activeInHierarchy());
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const auto* filter = minimap->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(filter && filter->mesh);
  const engine::Bounds b = filter->mesh->GetBounds();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 local{i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y,
                                i & 4 ? b.Max().z : b.Min().z};
    const engine::Vector3 p = cam->WorldToScreenPoint(minimap->transform().TransformPoint(local));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  EXPECT_GE(x0, 0);
  EXPECT_GE(y0, 0);
  EXPECT_LE(x1, 540);
  EXPECT_LE(y1, 960);
  for (const char* hud : {"MoneyCounter", "LevelNumber", "RestartButton", "ContinueButton"}) {
    engine::GameObject* obj = ActiveScene().FindObject(hud);
    ASSERT_NE(obj, nullptr) << hud;
    const engine::Rect r = engine::ui::WorldRectOf(*obj);
    const bool apart = r.x >= x1 || r.x + r.width <= x0 || r.y >= y1 || r.y + r.height <= y0;
    EXPECT_TRUE(apart) << hud << " covers the target picture";
  }
}

}  // namespace
