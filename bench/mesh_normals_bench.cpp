// Uploading a deformed piece with its normals: every ring easing onto the target profile
// at once (the end-of-carving animation) and a few rings cut (a frame of carving).
#include <benchmark/benchmark.h>

#include <vector>

#include "Lathe/CylinderMesh.h"
#include "Scenes/SceneLayout.h"
#include "support/HeapCounter.h"

namespace {
namespace L = Scenes::Layout;

// The piece's vertices with rings [firstRing, lastRing) squeezed by `k` around the axis.
std::vector<engine::Vector3> Squeezed(const engine::Mesh& mesh, int firstRing, int lastRing, float k) {
  std::vector<engine::Vector3> v(mesh.Vertices().begin(), mesh.Vertices().end());
  for (engine::Vector3& p : v) {
    const int ring = static_cast<int>(p.y * L::kPieceRings);
    if (ring >= firstRing && ring < lastRing) p.x *= k, p.z *= k;
  }
  return v;
}

void UploadAlternately(benchmark::State& state, int firstRing, int lastRing) {
  auto mesh = BuildCylinderMesh({L::kPieceRings, L::kPieceSegments});
  const std::vector<engine::Vector3> a = Squeezed(*mesh, firstRing, lastRing, 0.9f),
                                     b = Squeezed(*mesh, firstRing, lastRing, 0.8f);
  mesh->SetVerticesAndNormals(a);
  mesh->SetVerticesAndNormals(b);
  heap_counter::Start();
  bool flip = false;
  for (auto _ : state) {
    mesh->SetVerticesAndNormals(flip ? a : b);
    flip = !flip;
    benchmark::DoNotOptimize(mesh->Normals().data());
  }
  state.counters["allocs"] = static_cast<double>(heap_counter::Stop());
}

void BM_NormalsEveryRingMoves(benchmark::State& state) { UploadAlternately(state, 0, L::kPieceRings); }
BENCHMARK(BM_NormalsEveryRingMoves);

void BM_NormalsThreeRingsMove(benchmark::State& state) { UploadAlternately(state, 30, 33); }
BENCHMARK(BM_NormalsThreeRingsMove);

}  // namespace
