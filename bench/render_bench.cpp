// The carving screen's frame cost at the two screen sizes the game draws at. A frame must
// stay under 8 ms at 1080x1920 on the development machine.
#include <benchmark/benchmark.h>

#include "bench/CarvingFrame.h"

namespace {

void RenderCarvingFrame(benchmark::State& state) {
  bench::CarvingFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  float angle = 0;
  for (int i = 0; i < 3; ++i) frame.Draw();
  for (auto _ : state) {
    frame.SetAngle(angle += 3.0f);
    frame.Draw();
    benchmark::DoNotOptimize(frame.target.ColorImage().GetPixels().data());
  }
  state.counters["threads"] = engine::JobPool::Shared().ThreadCount();
  state.counters["pixels_shaded"] = static_cast<double>(frame.renderer.LastStats().pixelsShaded);
}

// The 3D pass alone: the lit piece and the chisel.
void RenderCarvingMeshes(benchmark::State& state) {
  bench::CarvingFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 3; ++i) frame.Draw();
  for (auto _ : state) frame.renderer.Render(frame.camera, frame.items);
}

// The silhouette pass the score reads: the piece alone, opaque on transparent, small target.
void RenderSilhouette(benchmark::State& state) {
  using namespace engine;
  RenderTarget minimap(256, 256);
  Mesh piece;
  BuildCylinder(piece, 64, 48, 0.75f, 4.3f);
  Material silhouette("Silhouette");
  const DrawItem item{&piece, &silhouette, Matrix4x4::TRS({0, -2.15f, 0}, Quaternion::Identity(), {1, 1, 1})};
  CameraView cam;
  cam.target = &minimap;
  cam.clearColor = Color::Clear();
  cam.projection = Matrix4x4::Ortho(-2.5f, 2.5f, -2.5f, 2.5f, -10, 10);
  Renderer renderer;
  Image readBack;
  for (auto _ : state) {
    renderer.Render(cam, {&item, 1});
    minimap.ReadPixels(readBack);
  }
}

}  // namespace

BENCHMARK(RenderCarvingFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderCarvingMeshes)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderSilhouette)->Unit(benchmark::kMicrosecond)->UseRealTime();
