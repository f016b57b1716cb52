// Scoring the carved piece against its target: the pixel comparison alone, the whole
// analysis the game runs at smoothing and painting (the picture of the piece drawn from
// its rings, then compared), and the same picture drawn by the triangle renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Game/GameManager.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/RingSilhouette.h"
#include "Lathe/ShapeAnalys.h"
#include "Scenes/ShapeLibrary.h"
#include "Scenes/SilhouetteRig.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"

namespace {

// The silhouette rig with a piece carved to the first level's target, the scorer and a
// game manager that serves that target; the save folder is a throwaway one.
struct AnalyseScene {
  engine::Camera* camera = nullptr;
  MeshDeform* piece = nullptr;
  ShapeAnalys* analys = nullptr;
  engine::SpriteRef target;
  std::filesystem::path dir;

  AnalyseScene() {
    char tmpl[] = "/tmp/spindle-bench-XXXXXX";
    if (const char* d = mkdtemp(tmpl)) dir = d;
    engine::DataFolder::Set(dir);
    engine::Settings::Reload();
    engine::Log::SetConsole(false);
    auto shapes = ShapeLibrary::LoadLevelShapes();
    if (!shapes.empty()) target = shapes.front();
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(0, "analyse", [this, shapes](engine::Scene& s) {
      camera = Scenes::MakeSilhouetteCamera(s);
      piece = Scenes::MakePieceForSilhouette(s);
      analys = s.CreateObject("ShapeAnalys")->AddComponent<ShapeAnalys>();
      auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->reference.SiloueteCam = camera;
      gm->shapes = shapes;
    });
    engine::SceneManager::LoadNow(0);
    if (target && piece) {
      const auto loops =
          PerfectShapeController::ProfileFromSprite(*target, piece->LoopCount(), piece->transform().lossyScale().y);
      Scenes::SetRingHalfWidths(*piece, loops);
    }
  }
  ~AnalyseScene() {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Log::SetConsole(true);
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  bool Ready() const { return target && camera && piece && analys; }
};

void BM_ScoreMinimap128(benchmark::State& state) {
  AnalyseScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("no shipped silhouettes to score against");
    return;
  }
  engine::Image minimap;
  Scenes::RenderSilhouette(*scene.camera, minimap);
  for (auto _ : state) benchmark::DoNotOptimize(scene.analys->Score(minimap, *scene.target));
}
BENCHMARK(BM_ScoreMinimap128)->Unit(benchmark::kMicrosecond);

void BM_AnalyseShape(benchmark::State& state) {
  AnalyseScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("no shipped silhouettes to score against");
    return;
  }
  float score = 0;
  for (auto _ : state) benchmark::DoNotOptimize(score = scene.analys->Analyse());
  state.counters["score"] = score;
}
BENCHMARK(BM_AnalyseShape)->Unit(benchmark::kMicrosecond);

void BM_RasteriseSilhouette128(benchmark::State& state) {
  AnalyseScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("no shipped silhouettes to score against");
    return;
  }
  engine::Image minimap;
  for (auto _ : state) benchmark::DoNotOptimize(RasteriseSilhouette(*scene.camera, minimap));
}
BENCHMARK(BM_RasteriseSilhouette128)->Unit(benchmark::kMicrosecond);

}  // namespace
