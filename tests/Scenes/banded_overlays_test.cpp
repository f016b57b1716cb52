// The chips and the interface of the real game screens, drawn over the workshop picture:
// the same bytes drawn as one band as in bands of any height, side by side on the pool.
#include <string>

#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Scenes/Scenes.h"
#include "UI/LevelScreens.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RowBands.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "support/TestWorld.h"

namespace {

class BandedOverlays : public TestWorld {
 protected:
  static constexpr int kW = 540, kH = 960;
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(kW, kH);
    Scenes::RegisterAll();
    engine::SceneManager::LoadNow(Scenes::kGameplay);
    Step(3);
  }
  static engine::Image Overlays(const engine::Image& base, int bandRows) {
    engine::Image image = base;
    engine::SceneRenderer::Get().DrawOverlays(image, engine::RowBands(image.Height(), bandRows));
    return image;
  }
  // The workshop picture alone, then the overlays over it whole and in bands.
  static void ExpectSameInBands() {
    engine::RenderTarget screen(kW, kH);
    ASSERT_TRUE(engine::ScreenBackground::DrawActive(screen));
    const engine::Image base = screen.ColorImage();
    const engine::Image whole = Overlays(base, kH);
    ASSERT_NE(whole, base) << "the interface draws something";
    for (int rows : {1, 5, 64, 333}) EXPECT_TRUE(Overlays(base, rows) == whole) << "bands of " << rows << " rows";
  }
};

TEST_F(BandedOverlays, TheGameScreensDrawTheSameInAnyBands) {
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  {
    SCOPED_TRACE("start screen");
    ExpectSameInBands();
  }
  {
    SCOPED_TRACE("carving, chips flying");
    gm->SetState(GameState::TURNING);
    Step(30);
    for (engine::ParticleSystem* ps : engine::ParticleSystem::Registered()) ps->Emit(40);
    Step(2);
    ExpectSameInBands();
    EXPECT_GT(engine::ParticleRenderer::Get().lastDrawCount(), 20);
  }
  {
    SCOPED_TRACE("a won level: the end screen and its confetti");
    LevelManager::EventOnLevelCompleted.Fire(true);
    FinalMenu::OnWin.Fire();
    Step(20);
    ExpectSameInBands();
  }
}

}  // namespace
