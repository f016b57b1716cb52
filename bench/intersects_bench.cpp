// The cutting model on the game's own piece: one probing call, one cutting call, and a
// whole frame's drag step (two calls) as the chisel sweeps across the spinning piece.
#include <benchmark/benchmark.h>

#include "Lathe/CylinderMesh.h"
#include "Lathe/MeshDeform.h"
#include "Scenes/SceneLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {
namespace L = Scenes::Layout;

struct Piece {
  MeshDeform* def = nullptr;
  Piece() {
    engine::Log::SetConsole(false);
    engine::SceneManager::Shutdown();
    engine::SceneManager::Register(90, "bench", [this](engine::Scene& s) {
      auto* obj = s.CreateObject("Wood");
      obj->transform().setPosition(L::kPiecePosition);
      obj->transform().setRotation(L::PieceRotation());
      obj->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({L::kPieceRings, L::kPieceSegments});
      def = obj->AddComponent<MeshDeform>();
      def->loopsCount = L::kPieceRings;
      def->maxDifference = 0.25f / L::kPieceRings;
    });
    engine::SceneManager::LoadNow(90);
    def->Initialize();
  }
  ~Piece() { engine::SceneManager::Shutdown(); }
};

const engine::AnimationCurve kEdge({{0, 0.35f, 0, 2.6f}, {0.5f, 1, 0, 0}, {1, 0.35f, -2.6f, 0}});
const engine::Vector3 kToolSize{0.06f, 0.06f, 0.16f};

void BM_IntersectsProbe(benchmark::State& state) {
  Piece p;
  std::vector<int> hits, start;
  hits.reserve(64);
  start.reserve(64);
  for (auto _ : state) {
    float pen =
        p.def->Intersects(hits, {0.02f, 0.2f, -0.6f}, {0.0f, 0.2f, -0.6f}, kToolSize, kEdge, false, true, &start);
    benchmark::DoNotOptimize(pen);
  }
}
BENCHMARK(BM_IntersectsProbe);

void BM_DragStepCutting(benchmark::State& state) {
  Piece p;
  std::vector<int> hits, start;
  hits.reserve(64);
  start.reserve(64);
  float x = -0.45f, z = -0.62f;
  for (auto _ : state) {
    // Probe, then cut: what one frame of dragging in the wood costs, mesh upload included.
    const engine::Vector3 a{x + 0.01f, 0.2f, z}, b{x, 0.2f, z};
    p.def->Intersects(hits, a, b, kToolSize, kEdge, false, true, &start);
    p.def->Intersects(hits, a, b, kToolSize, kEdge, true, true, nullptr);
    x += 0.01f;
    if (x > 0.45f) {
      x = -0.45f;
      z += 0.002f;
      if (z > -0.2f) {
        state.PauseTiming();
        p.def->ResetMesh();
        z = -0.62f;
        state.ResumeTiming();
      }
    }
  }
}
BENCHMARK(BM_DragStepCutting);

}  // namespace
