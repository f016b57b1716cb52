// The interface's share of a frame: a results screen full of rounded buttons with shadows,
// outlined labels, a radial ring and a slider, drawn at the two screen sizes; and the cost
// of finding what a press lands on.
#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRenderer.h"

namespace {

using namespace engine;
using namespace engine::ui;

void BuildResultsScreen(float backdropAlpha) {
  SceneManager::Shutdown();
  SceneManager::ClearRegistry();
  SceneManager::Register(0, "bench", [backdropAlpha](Scene& s) {
    Canvas* c = UIFactory::CreateCanvas(s, "Canvas");
    Transform* root = &c->transform();
    UIImage* bg = UIFactory::CreatePanel(s, "bg", root, {0.16f, 0.11f, 0.09f, backdropAlpha});
    UIFactory::RectOf(*bg).Stretch();
    UIText* title = UIFactory::CreateLabel(s, "title", root, "LEVEL 12", 130);
    UIFactory::RectOf(*title).Place({0.5f, 1}, {0, -200}, {1000, 180});
    title->outline = true;
    UIImage* ring = UIFactory::CreatePanel(s, "ring", root, {0.4f, 0.85f, 0.45f, 1}, 170);
    UIFactory::RectOf(*ring).Place({0.5f, 0.5f}, {0, 270}, {340, 340});
    ring->fillAmount = 0.87f;
    for (int i = 0; i < 3; ++i) {
      Button* b = UIFactory::CreateButton(s, "button", root, "CONTINUE", {640, 170}, {0.3f, 0.78f, 0.38f, 1});
      UIFactory::RectOf(*b).Place({0.5f, 0}, {0, 170.0f + 210.0f * static_cast<float>(i)}, {640, 170});
    }
    Slider* slider = UIFactory::CreateSlider(s, "slider", root, {700, 34}, {1, 1, 1, 0.2f}, {1, 0.65f, 0.2f, 1});
    UIFactory::RectOf(*slider).Place({0.5f, 0.5f}, {0, -200}, {700, 34});
  });
  SceneManager::LoadNow(0);
}

// range(2): the backdrop's opacity in percent; a dimming layer over the game blends every pixel.
void DrawResultsScreen(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Screen::SetSize(w, h);
  BuildResultsScreen(static_cast<float>(state.range(2)) / 100.0f);
  Image screen(w, h);
  for (int i = 0; i < 3; ++i) UIRenderer::Get().Draw(screen);
  for (auto _ : state) {
    UIRenderer::Get().Draw(screen);
    benchmark::DoNotOptimize(screen.GetPixels().data());
  }
  SceneManager::Shutdown();
}

void RaycastResultsScreen(benchmark::State& state) {
  Screen::SetSize(540, 960);
  BuildResultsScreen(1.0f);
  for (auto _ : state) benchmark::DoNotOptimize(UIEventSystem::Raycast({270, 130}));
  SceneManager::Shutdown();
}

}  // namespace

BENCHMARK(DrawResultsScreen)
    ->Args({540, 960, 100})
    ->Args({1080, 1920, 100})
    ->Args({540, 960, 60})
    ->Args({1080, 1920, 60})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RaycastResultsScreen)->Unit(benchmark::kMicrosecond);
