// A whole frame of each screen at phone sizes: the game loop and the picture, with the
// screen's own work running (the start screen waiting, the end screen counting the money
// up, the end screen once counted with its claim offered, the upgrade tabs and the offline
// pop-up over the start screen). The counter allocs_per_frame is the heap allocations per
// frame once the screen is warm: the end screen has been through one whole count-up (its
// digits drawn once), and the count-up is restarted just before it ends, since its end is
// the level's one-off win (the analytics event, the claim offer), not a frame of the screen.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Economy/IncrementalManager.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "Scenes/Scenes.h"
#include "UI/LevelScreens.h"
#include "UI/Window.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"

namespace {

using namespace bench_game;

enum class Shown { Start, UpgradeTabs, OfflinePopup, EndCountUp, EndCounted };

class ScreenFrame {
 public:
  // The idle screens belong to the incremental cohort; the bootstrap decides the flags.
  ScreenFrame(int w, int h, Shown shown)
      : m_Game(w, h, Scenes::kBootstrap, IdleScreen(shown) ? "Incremental" : ""), m_Shown(shown) {
    for (int i = 0; i < 3; ++i) engine::GameLoop::RunFrame(kDt, kDt);
    Frames(2);
    if (shown == Shown::UpgradeTabs || shown == Shown::OfflinePopup) Open();
    if (shown == Shown::EndCountUp || shown == Shown::EndCounted) {
      Restart();
      Frames(150);  // one whole count-up: the screen's digits have all been drawn once
      if (shown == Shown::EndCountUp) Restart();
    }
    Frames(60);
  }
  void Step() { m_Game.Frame(); }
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
  const engine::RenderTarget& Screen() const { return m_Game.Screen(); }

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
  static bool IdleScreen(Shown s) { return s == Shown::UpgradeTabs || s == Shown::OfflinePopup; }
  BenchGame m_Game;
  Shown m_Shown;
};

void RunScreen(benchmark::State& state, Shown shown) {
  ScreenFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), shown);
  AllocationTally allocs;
  for (auto _ : state) {
    if (frame.NeedsRestart()) {
      state.PauseTiming();
      frame.Restart();
      state.ResumeTiming();
    }
    allocs.Start();
    frame.Step();
    allocs.Stop();
    benchmark::DoNotOptimize(frame.Screen().ColorImage().Row(0));
  }
  allocs.Report(state);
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
