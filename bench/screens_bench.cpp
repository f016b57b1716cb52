// A whole frame of each screen at phone sizes: the game loop and the picture, with the
// screen's own work running (the start screen waiting, the end screen counting the money
// up, the end screen once counted with its claim offered, the upgrade tabs and the offline
// pop-up over the start screen). The counter allocs_per_frame is the heap allocations per
// frame once the screen is warm: the end screen has been through one whole count-up (its
// digits drawn once), and the count-up is restarted just before it ends, since its end is
// the level's one-off win (the analytics event, the claim offer), not a frame of the screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Economy/IncrementalManager.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "Scenes/Scenes.h"
#include "UI/LevelScreens.h"
#include "UI/Window.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ScreenBackground.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "support/HeapCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

enum class Shown { Start, UpgradeTabs, OfflinePopup, EndCountUp, EndCounted };

class ScreenFrame {
 public:
  ScreenFrame(int w, int h, Shown shown) : m_Shown(shown) {
    engine::Log::SetConsole(false);
    char tmpl[] = "/tmp/spindle-bench-XXXXXX";
    if (const char* d = mkdtemp(tmpl)) m_Dir = d;
    engine::DataFolder::Set(m_Dir);
    engine::Settings::Reload();
    engine::Screen::SetSize(w, h);
    engine::SceneManager::Shutdown();
    Scenes::RegisterAll();
    // The idle screens belong to the incremental cohort; the bootstrap decides the flags.
    engine::Sdk::SetCohortName(shown == Shown::UpgradeTabs || shown == Shown::OfflinePopup ? "Incremental" : "");
    engine::SceneManager::LoadNow(Scenes::kBootstrap);
    for (int i = 0; i < 3; ++i) engine::GameLoop::RunFrame(kDt, kDt);
    m_Screen = engine::RenderTarget::Create(w, h);
    Frames(2);
    if (shown == Shown::UpgradeTabs || shown == Shown::OfflinePopup) Open();
    if (shown == Shown::EndCountUp || shown == Shown::EndCounted) {
      Restart();
      Frames(150);  // one whole count-up: the screen's digits have all been drawn once
      if (shown == Shown::EndCountUp) Restart();
    }
    Frames(60);
  }
  ~ScreenFrame() {
    engine::SceneManager::Shutdown();
    std::error_code ec;
    if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, ec);
  }
  void Step() {
    engine::Input::BeginFrame();
    engine::GameLoop::RunFrame(kDt, kDt);
    engine::ScreenBackground::DrawActive(*m_Screen);
    engine::SceneRenderer::Get().RenderAll(*m_Screen);
  }
  // The end screen's count-up lasts two seconds: start it again before it ends.
  bool NeedsRestart() const {
    FinalMenu* f = FinalMenu::Instance();
    return m_Shown == Shown::EndCountUp && f && (!f->Counting() || f->CountProgress() > 0.9f);
  }
  void Restart() {
    if (FinalMenu* f = FinalMenu::Instance()) {
      ShapeAnalys::Accuracy = 0.87f;
      f->ResetForNextShow();
      f->Show(true);
    }
  }
  const engine::RenderTarget& Screen() const { return *m_Screen; }

 private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // The idle screens come up as the idle upgrades announce them.
  void Open() {
    engine::Scene* s = engine::SceneManager::Active();
    const char* name = m_Shown == Shown::UpgradeTabs ? "IncrementalView" : "OfflineEarnings";
    if (engine::GameObject* obj = s ? s->FindObject(name) : nullptr)
      if (auto* w = obj->GetComponent<Window>()) w->ShowInstant();
  }
  Shown m_Shown;
  std::filesystem::path m_Dir;
  std::shared_ptr<engine::RenderTarget> m_Screen;
};

void RunScreen(benchmark::State& state, Shown shown) {
  ScreenFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), shown);
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    if (frame.NeedsRestart()) {
      state.PauseTiming();
      frame.Restart();
      state.ResumeTiming();
    }
    heap_counter::Start();
    frame.Step();
    allocs += heap_counter::Stop();
    ++frames;
    benchmark::DoNotOptimize(frame.Screen().ColorImage().Row(0));
  }
  if (heap_counter::Available() && frames > 0)
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

void BM_ScreenStart(benchmark::State& s) { RunScreen(s, Shown::Start); }
void BM_ScreenUpgradeTabs(benchmark::State& s) { RunScreen(s, Shown::UpgradeTabs); }
void BM_ScreenOfflinePopup(benchmark::State& s) { RunScreen(s, Shown::OfflinePopup); }
void BM_ScreenEndCountUp(benchmark::State& s) { RunScreen(s, Shown::EndCountUp); }
void BM_ScreenEndCounted(benchmark::State& s) { RunScreen(s, Shown::EndCounted); }

}  // namespace

BENCHMARK(BM_ScreenStart)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenUpgradeTabs)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenOfflinePopup)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenEndCountUp)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenEndCounted)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
