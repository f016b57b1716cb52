// A whole frame of the carving scene: the game's simulation (a finger dragging the
// chisel through the spinning piece) plus the render of every camera into the screen,
// at the default and the full resolution. A counting allocator reports allocations per
// frame after warm-up: the target is none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

#include "Game/GameManager.h"
#include "Scenes/Scenes.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_Counting.load(std::memory_order_relaxed)) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (std::getenv("SPINDLE_TRAP_ALLOC")) __builtin_trap();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The benchmark's saves (settings, analytics) go to a throwaway folder, removed when the
// benchmark ends so runs leave nothing behind.
class BenchDataFolder {
 public:
  BenchDataFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spindle-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) m_Path = tmpl;
    engine::DataFolder::Set(m_Path);
    engine::Settings::Reload();  // an earlier benchmark may have left the store on its own folder
  }
  ~BenchDataFolder() {
    engine::Settings::Flush(/*force=*/true);
    std::error_code ec;
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;

 private:
  std::filesystem::path m_Path;
};

void RunFrames(int n, float& t, int w, int h) {
  for (int i = 0; i < n; ++i) {
    engine::Input::BeginFrame();
    // A finger sweeping left and right just in front of the piece.
    t += 1.0f / 60.0f;
    const float x = 0.5f + 0.3f * std::sin(t * 1.5f);
    const float y = 0.40f + 0.02f * std::sin(t * 0.3f);
    engine::Input::SetPointer({x * static_cast<float>(w), y * static_cast<float>(h)}, true);
    engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
  }
}

void BM_CarvingFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  engine::Log::SetConsole(false);
  const BenchDataFolder folder;
  engine::Screen::SetSize(w, h);
  engine::SceneManager::Shutdown();
  Scenes::RegisterAll();
  engine::SceneManager::LoadNow(Scenes::kGameplay);
  auto screen = engine::RenderTarget::Create(w, h);
  float t = 0;
  RunFrames(2, t, w, h);
  GameManager::Instance()->SetState(GameState::TURNING);
  RunFrames(120, t, w, h);  // warm-up: the chisel reaches the wood, buffers grow
  engine::SceneRenderer::Get().RenderAll(*screen);
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    g_Allocations = 0;
    g_Counting = true;
    RunFrames(1, t, w, h);
    engine::SceneRenderer::Get().RenderAll(*screen);
    g_Counting = false;
    allocations += g_Allocations;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_CarvingFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
