// The carving view drawn the way the game draws it: the workshop picture copied in, the
// piece with the turned-wood look (or plain "Standard" for comparison), the chisel model.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Lathe/CylinderMesh.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/ToolModels.h"
#include "Scenes/WoodLooks.h"
#include "Scenes/WorkshopBackground.h"
#include "engine/render/Renderer.h"

namespace {
namespace L = Scenes::Layout;
using namespace engine;

// Everything one frame needs, built once before the timed loop. The draw items hold raw pointers
// to the meshes and materials owned here, and the camera points at this object's own target, so a
// WoodFrame must stay where it was built: a copy would still draw into the original's target.
struct WoodFrame {
  RenderTarget target;
  std::shared_ptr<Texture> background;
  std::shared_ptr<Mesh> piece = BuildCylinderMesh({L::kPieceRings, L::kPieceSegments});
  std::shared_ptr<Mesh> blade = Scenes::BuildChiselBladeMesh(), ferrule = Scenes::BuildChiselFerruleMesh(),
                        handle = Scenes::BuildChiselHandleMesh();
  std::shared_ptr<Material> wood, steel = std::make_shared<Material>("Standard");
  std::vector<DrawItem> items;
  CameraView camera;
  Renderer renderer;

  // With `plain` set, `look` is ignored. The view's half width follows the screen's shape: at
  // 540x960 it is 0.5625 of the half height, so units stay square.
  WoodFrame(int w, int h, EWoodType look, bool plain) : target(w, h), background(Scenes::WorkshopBackground(w, h)) {
    wood = plain ? std::make_shared<Material>("Standard") : Scenes::MakeWoodLook(look).baseMat;
    const float halfH = L::kMainCameraSize, halfW = halfH * static_cast<float>(w) / static_cast<float>(h);
    camera.target = &target;
    // Only depth is cleared, because Draw has already put the workshop picture in the colour
    // image.
    camera.clearFlags = ClearFlags::Depth;
    camera.projection = Matrix4x4::Ortho(-halfW, halfW, -halfH, halfH, 0.1f, 20.0f);
    camera.view = Matrix4x4::TRS(L::kMainCameraPosition, L::TopDown(), Vector3::One()).Inverse();
    // Spin assigns the items by index, so the four slots must exist before its first call.
    items.resize(4);
    Spin(0);
  }
  // Takes the total angle, not a step from the last one. The turn is about the piece's own Y axis,
  // inside the rotation that lays the piece in the scene.
  void Spin(float degrees) {
    const Matrix4x4 pieceM =
        Matrix4x4::TRS(L::kPiecePosition, L::PieceRotation() * Quaternion::Euler(0, degrees, 0), Vector3::One());
    // One matrix serves blade, ferrule and handle, so the three meshes stay together as a single
    // tool.
    const Matrix4x4 tool =
        Matrix4x4::TRS(L::kChiselStart + Vector3{0, 0, 0.3f}, Quaternion::Identity(), Vector3::One());
    items[0] = {piece.get(), wood.get(), pieceM, 0, 0};
    items[1] = {blade.get(), steel.get(), tool, 0, 0};
    items[2] = {ferrule.get(), steel.get(), tool, 0, 0};
    items[3] = {handle.get(), steel.get(), tool, 0, 0};
  }
  void Draw() {
    // The copy has no size check of its own: it relies on the background and the target both being
    // made at w by h. It must come before Render, or it would cover the piece.
    std::copy(background->GetImage().GetPixels().begin(), background->GetImage().GetPixels().end(),
              target.ColorImage().Pixels().begin());
    renderer.Render(camera, items);
  }
};

void Run(benchmark::State& state, EWoodType look, bool plain) {
  WoodFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), look, plain);
  float angle = 0;
  for (auto _ : state) {
    // The angle keeps growing, and since 167 and 360 share no factor, whole-degree steps give 360
    // different positions before one repeats.
    frame.Spin(angle += 167.0f);  // 10000 degrees a second at 60 frames
    frame.Draw();
    benchmark::DoNotOptimize(frame.target.ColorImage().Row(0));
  }
  // Taken from the last frame drawn, not summed over the run.
  state.counters["pixels"] = static_cast<double>(frame.renderer.LastStats().pixelsShaded);
}

// One thread's fragment work alone: what a pixel of the piece costs.
void ShadeOnly(benchmark::State& state, std::shared_ptr<Material> material) {
  Fragment frags[64];
  // The normals turn from straight at the camera (i = 0) to almost straight away (i = 63, angle
  // 3.15), passing edge-on between 31 and 32, so half the fragments face the view.
  for (int i = 0; i < 64; ++i) {
    Fragment& f = frags[i];
    const float a = 0.05f * static_cast<float>(i);
    f.worldNormal = {0, std::cos(a), -std::sin(a)};
    f.uv = {0.01f * static_cast<float>(i), 0.4f};
    f.color = {0.45f - 0.001f * static_cast<float>(i), 0.4f, 0.7f, 1.3f};
  }
  LightingEnvironment light;
  light.orthographic = true;
  light.cameraForward = {0, -1, 0};
  Color out[64];
  const Shader& shader = material->GetShader();
  for (auto _ : state) {
    shader.ShadeSpan(frags, *material, light, out);
    benchmark::DoNotOptimize(out);
  }
  // Counts fragments rather than calls, so the rate compares with the batch version whatever its
  // capacity.
  state.SetItemsProcessed(state.iterations() * 64);
}
// A full batch of the piece's pixels through the vector shading, as the rasteriser hands
// them over: rows of a dozen pixels, the fibres and rings drifting slowly along each.
void ShadeBatchOnly(benchmark::State& state, std::shared_ptr<Material> material) {
  static FragmentBatch batch;
  batch.count = FragmentBatch::kCapacity;
  batch.frontFacing = true;
  for (int i = 0; i < batch.count; ++i) {
    // For example, i = 25 gives row 2, k = 1: pixel (301, 902), u = 0.3011, v = 0.404 and a =
    // 4.05.
    const int row = i / 12, k = i % 12;
    const float a = 0.004f * static_cast<float>(i);
    batch.x[i] = 300 + k, batch.y[i] = 900 + row;
    batch.normalX[i] = 0.1f * std::sin(a), batch.normalY[i] = std::cos(a), batch.normalZ[i] = -std::sin(a);
    batch.u[i] = 0.3f + 0.0009f * static_cast<float>(k) + 0.0001f * static_cast<float>(row);
    batch.v[i] = 0.4f + 0.002f * static_cast<float>(row);
    batch.r[i] = 0.75f - 0.0002f * static_cast<float>(i), batch.g[i] = 0.62f, batch.b[i] = 0.5f;
    batch.a[i] = 4.0f + 0.03f * static_cast<float>(k) + 0.01f * static_cast<float>(row);
  }
  LightingEnvironment light;
  light.orthographic = true;
  light.cameraForward = {0, -1, 0};
  static ColorBatch out;
  const Shader& shader = material->GetShader();
  for (auto _ : state) {
    shader.ShadeBatch(batch, *material, light, out);
    benchmark::DoNotOptimize(out.r);
  }
  state.SetItemsProcessed(state.iterations() * batch.count);
}

void BM_ShadeWoodBatchAsh(benchmark::State& s) { ShadeBatchOnly(s, Scenes::MakeWoodLook(EWoodType::WOOD).baseMat); }
void BM_ShadeWoodBatchSteel(benchmark::State& s) { ShadeBatchOnly(s, Scenes::MakeWoodLook(EWoodType::METAL).baseMat); }

void BM_ShadeWoodAsh(benchmark::State& s) { ShadeOnly(s, Scenes::MakeWoodLook(EWoodType::WOOD).baseMat); }
void BM_ShadeWoodSteel(benchmark::State& s) { ShadeOnly(s, Scenes::MakeWoodLook(EWoodType::METAL).baseMat); }
void BM_ShadeStandardBaseline(benchmark::State& s) { ShadeOnly(s, std::make_shared<Material>("Standard")); }

void BM_WoodFrameAsh(benchmark::State& s) { Run(s, EWoodType::WOOD, false); }
void BM_WoodFrameSteel(benchmark::State& s) { Run(s, EWoodType::METAL, false); }
// The wood type passed here has no effect, as `plain` is true.
void BM_WoodFrameStandardBaseline(benchmark::State& s) { Run(s, EWoodType::WOOD, true); }

}  // namespace

BENCHMARK(BM_ShadeWoodAsh);
BENCHMARK(BM_ShadeWoodBatchAsh);
BENCHMARK(BM_ShadeWoodBatchSteel);
BENCHMARK(BM_ShadeWoodSteel);
BENCHMARK(BM_ShadeStandardBaseline);
// Run reads width and height from the two arguments, so each whole-frame benchmark needs a pair.
// Only 1080x1920 is shared by all three looks, so compare them there.
BENCHMARK(BM_WoodFrameAsh)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WoodFrameSteel)->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WoodFrameStandardBaseline)->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
