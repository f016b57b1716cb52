// Ray casts against the piece: a lathe-sized mesh of 3000 triangles, laid along x and
// spinning, cast at through the scene query the chisel uses. Target: well under 0.1 ms.
#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/MeshComponents.h"

namespace {

engine::GameObject* LoadPiece() {
  engine::SceneManager::Shutdown();
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register(0, "bench", [](engine::Scene&) {});
  engine::SceneManager::LoadNow(0);
  engine::GameObject* go = engine::CreateObject("piece");
  auto* filter = go->AddComponent<engine::MeshFilter>();
  engine::BuildCylinder(*filter->OwnMesh(), 26, 60, 0.5f, 4.0f);  // 25 * 60 * 2 triangles
  go->AddComponent<engine::MeshCollider>();
  go->transform().setPosition({2, 0, 0});
  go->transform().setRotation(engine::Quaternion::Euler(0, 0, 90));
  return go;
}

// 0: straight down onto the piece; 1: through its bounds but past the surface;
// 2: well clear of it.
void BM_RaycastPiece(benchmark::State& state) {
  engine::GameObject* piece = LoadPiece();
  const engine::Ray rays[] = {
      {{0.3f, 0, -5}, {0, 0, 1}},
      {{0.3f, 0.49f, -5}, {0, 0.0f, 1}},
      {{0.3f, 3, -5}, {0, 0, 1}},
  };
  const engine::Ray ray = rays[state.range(0)];
  engine::RaycastHit hit;
  for (auto _ : state) {
    piece->transform().Rotate({0, 1, 0});  // the lathe turns between casts
    benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit));
    benchmark::DoNotOptimize(hit);
  }
  state.SetLabel(std::to_string(piece->GetComponent<engine::MeshFilter>()->mesh->TriangleCount()) + " triangles");
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_RaycastPiece)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The tree a piece being painted gets on its second cast: a piece-sized mesh of 64 rings
// of 48 sides (6144 triangles), built from scratch each time.
void BM_TriangleTreeBuild(benchmark::State& state) {
  engine::Mesh mesh;
  engine::BuildCylinder(mesh, 65, 48, 0.5f, 4.0f);
  engine::TriangleTree tree;
  for (auto _ : state) {
    tree.Build(mesh.Vertices(), mesh.Triangles());
    benchmark::DoNotOptimize(tree);
  }
  state.SetLabel(std::to_string(mesh.TriangleCount()) + " triangles");
}
BENCHMARK(BM_TriangleTreeBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
