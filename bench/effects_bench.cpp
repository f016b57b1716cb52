// The screens' effects in whole frames of the game (loop and picture), beside the same
// screen without them: the level interface with floating money flying to the counter (one
// new amount every 12 frames, as fast as the best carving upgrade pays) and the end screen
// with its confetti falling (a new burst whenever most of it has fallen). allocs_per_frame
// counts heap allocations per frame once warm; the money landings also save the wallet.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Game/GameManager.h"
#include "Lathe/CutterMoney.h"
#include "Lathe/ShapeAnalys.h"
#include "Scenes/Scenes.h"
#include "UI/ConfettiBurst.h"
#include "UI/LevelScreens.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"

namespace {

using namespace bench_game;

enum class Effect { LevelPlain, LevelFloatingMoney, EndPlain, EndConfetti };

class EffectFrame {
 public:
  // In the cutting income's cohort, for both the plain and the effect frames.
  EffectFrame(int w, int h, Effect effect) : m_Game(w, h, Scenes::kBootstrap, "Incremental"), m_Effect(effect) {
    for (int i = 0; i < 3; ++i) engine::GameLoop::RunFrame(kDt, kDt);
    Frames(2);
    if (effect == Effect::LevelPlain || effect == Effect::LevelFloatingMoney) {
      if (GameManager* gm = GameManager::Instance()) gm->SetState(GameState::TURNING);
      Frames(60);
      if (effect == Effect::LevelFloatingMoney) Frames(200);  // the label pool at its working size
    } else {
      if (FinalMenu* f = FinalMenu::Instance()) {
        ShapeAnalys::Accuracy = 0.87f;
        f->Show(true);
      }
      Frames(200);  // counted up; the win's one-off work is done
      if (effect == Effect::EndPlain)
        if (auto* c = engine::SceneManager::FindFirstActive<ConfettiBurst>()) c->Clear();
      Frames(30);
    }
  }
  void Step() {
    if (m_Effect == Effect::LevelFloatingMoney && ++m_Frame % 12 == 0)
      CutterMoney::OnMoneyCut.Fire({0.1f * static_cast<float>(m_Frame % 5), 0, 0}, 3, m_Frame % 48 == 0);
    if (m_Effect == Effect::EndConfetti)
      if (auto* c = engine::SceneManager::FindFirstActive<ConfettiBurst>(); c && c->LiveCount() < 40) c->Play();
    m_Game.Frame();
  }
  const engine::RenderTarget& Screen() const { return m_Game.Screen(); }

 private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  BenchGame m_Game;
  Effect m_Effect;
  long m_Frame = 0;
};

void Run(benchmark::State& state, Effect effect) {
  EffectFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), effect);
  AllocationTally allocs;
  for (auto _ : state) {
    allocs.Start();
    frame.Step();
    allocs.Stop();
    benchmark::DoNotOptimize(frame.Screen().ColorImage().Row(0));
  }
  allocs.Report(state);
}

// The confetti alone: a whole burst drawn over a phone-sized screen.
void BM_ConfettiDraw(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  engine::Image screen(w, h);
  ConfettiBurst burst;
  const engine::ui::UIDrawArgs args{
      {0, 0, static_cast<float>(w), static_cast<float>(h)}, 1, static_cast<float>(w) / 1080};
  burst.Draw(screen, args);  // learns the screen's size for the cannons
  burst.Play();
  burst.Simulate(0.6f);  // spread out in the air
  for (auto _ : state) {
    burst.Draw(screen, args);
    benchmark::DoNotOptimize(screen.Row(0));
  }
  state.counters["pieces"] = burst.LiveCount();
}

void BM_EffectLevelPlain(benchmark::State& s) { Run(s, Effect::LevelPlain); }
void BM_EffectLevelFloatingMoney(benchmark::State& s) { Run(s, Effect::LevelFloatingMoney); }
void BM_EffectEndPlain(benchmark::State& s) { Run(s, Effect::EndPlain); }
void BM_EffectEndConfetti(benchmark::State& s) { Run(s, Effect::EndConfetti); }

}  // namespace

BENCHMARK(BM_ConfettiDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectLevelPlain)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectLevelFloatingMoney)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EffectEndPlain)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectEndConfetti)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
