// The 2D part of a carving frame at 1080x1920, on its own: the workshop picture copied in,
// then the chips and the interface over it, drawn in row bands on the shared pool. The
// first argument is the band height: the whole screen as one band (as drawn before the
// bands: one thread, only large shapes split over the pool) against the default split, in
// the same run. The CPU column is the whole process's, so it shows the work on all
// threads. The scene stands still between iterations, so each one draws the same chips
// and interface in full (and the placed bands settle where the chips are).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "BenchGame.h"
#include "Game/GameManager.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RowBands.h"

namespace {

using namespace bench_game;

constexpr int kW = 1080, kH = 1920;

// Carving, with about a hundred chips in the air.
void ToCarvingWithChips(BenchGame& game) {
  for (int i = 0; i < 2; ++i) game.Frame();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  PressPlay();
  for (int i = 0; i < 30; ++i) game.Frame();
  for (int i = 0; i < 6; ++i) {
    for (engine::ParticleSystem* ps : engine::ParticleSystem::Registered()) ps->Emit(8);
    game.Frame();
  }
}

void BM_FrameOverlays(benchmark::State& state) {
  BenchGame game(kW, kH, Scenes::kGameplay, "");
  ToCarvingWithChips(game);
  auto screen = engine::RenderTarget::Create(kW, kH);
  engine::Image& image = screen->ColorImage();
  const bool balanced = state.range(0) < 0;
  const engine::RowBands bands(kH, static_cast<int>(std::max<int64_t>(state.range(0), 0)));
  engine::BandBalancer balancer;
  int drawn = bands.Count();
  const bool copy = state.range(1) != 2, overlays = state.range(1) != 1;
  AllocationTally allocs;
  for (auto _ : state) {
    allocs.Start();
    if (copy) engine::ScreenBackground::DrawActive(*screen);
    if (overlays && balanced) drawn = engine::SceneRenderer::Get().DrawOverlays(image, balancer);
    if (overlays && !balanced) engine::SceneRenderer::Get().DrawOverlays(image, bands);
    allocs.Stop();
    benchmark::DoNotOptimize(image.Row(0));
  }
  state.counters["particles"] = static_cast<double>(engine::ParticleRenderer::Get().lastDrawCount());
  state.counters["bands"] = drawn;
  allocs.Report(state);
}

}  // namespace

// Band rows (0: the default split for the pool; kH: one band; -1: the bands placed by how
// long each took, as the game's frame draws them), then what is drawn (0: the picture and
// the overlays, 1: the picture alone, 2: the overlays alone).
BENCHMARK(BM_FrameOverlays)
    ->ArgsProduct({{0, kH}, {0, 1, 2}})
    ->Args({-1, 0})
    ->Args({-1, 2})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
