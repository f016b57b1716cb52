// The wallet: a payment taken and saved to its file (crash-safe: written, flushed, renamed),
// beside the same payment kept in memory only; and a frame of the game's economy (time,
// catalogue, currencies, money, upgrades, a money counter) with running timers, whose heap
// allocations per frame are counted after warm-up: the target is none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "Game/ABTestManager.h"
#include "Scenes/EconomyScene.h"
#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Tech/Times/Timer.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIFactory.h"
#include "support/HeapCounter.h"

namespace {

using namespace TandryPackages::Tech;

// Measures a payment with and without its save, then a frame of the economy scene with 24 running
// timers. The folder object sends saved data to a temporary directory and deletes it at scope end,
// so it is created before anything that may save. The frame benchmark clears the global scene and
// SDK state, loads its scene, warms up, counts allocations around each frame and then tears
// everything down again.
class EconomyBenchFolder {
 public:
  EconomyBenchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spindle-econ-bench-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so it needs a writable string. On failure m_Path
    // stays empty and the destructor removes nothing.
    if (::mkdtemp(tmpl.data())) m_Path = tmpl;
    engine::DataFolder::Set(m_Path);
    engine::Settings::Reload();
    BinaryPrefs::ResetForTests();
  }
  ~EconomyBenchFolder() {
    BinaryPrefs::ResetForTests();
    std::error_code ec;
    // The error_code form reports a failed removal without throwing out of the destructor.
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
  }

 private:
  std::filesystem::path m_Path;
};

void BM_PaymentWithSave(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const EconomyBenchFolder folder;
  Items::RegisterSavedRecords();
  Items::Currency money;
  money.id = 1;
  // Large enough that taking 1 per iteration does not empty it, and still exact in a double.
  money.SetValue(1e12);
  for (auto _ : state) benchmark::DoNotOptimize(money.Remove(1, true));
}
BENCHMARK(BM_PaymentWithSave)->Unit(benchmark::kMicrosecond);

void BM_PaymentInMemory(benchmark::State& state) {
  Items::Currency money;
  money.id = 1;
  // The amount is written straight to the field, as this benchmark sets up no temporary folder.
  money.currentAmount = 1e12;
  for (auto _ : state) benchmark::DoNotOptimize(money.Remove(1, false));
}
BENCHMARK(BM_PaymentInMemory)->Unit(benchmark::kMicrosecond);

void BM_WalletAndTimersFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const EconomyBenchFolder folder;
  engine::Sdk::Reset();
  // The cohort is chosen before LoadNow builds the scene, so objects created there already find it
  // set.
  engine::Sdk::SetCohortName("Incremental");
  engine::SceneManager::Shutdown();
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register(0, "economy", [](engine::Scene& s) {
    s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
    Scenes::BuildEconomy(s);
    auto* canvas = engine::ui::UIFactory::CreateCanvas(s, "Hud");
    Scenes::BuildMoneyCounter(s, &canvas->transform());
  });
  engine::SceneManager::LoadNow(0);
  // Countdowns of every kind: short ones that stop and restart, long ones, and loops.
  std::vector<std::unique_ptr<Times::Timer>> timers;
  long ticks = 0;
  for (int i = 0; i < 24; ++i) {
    // The first argument runs from 0.25 to 2.55, and every third timer, 8 of the 24, gets the true
    // flag.
    auto t = std::make_unique<Times::Timer>(0.25f + 0.1f * static_cast<float>(i), i, 0.0f, i % 3 == 0);
    // The timer stays at the same heap address when its unique_ptr moves into the vector, so the
    // handler can keep this pointer.
    Times::Timer* raw = t.get();
    t->Stopped.Subscribe([raw](Times::Timer&) { raw->Start(); });
    t->Ticked.Subscribe([&ticks](Times::Timer&) { ++ticks; });
    timers.push_back(std::move(t));
  }
  engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
  for (auto& t : timers) t->Start();
  // 240 frames are 4 seconds of game time, longer than the longest countdown of 2.55.
  for (int i = 0; i < 240; ++i) engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);  // warm-up
  long allocations = 0, frames = 0;
  const bool counted = heap_counter::Available();
  for (auto _ : state) {
    heap_counter::Start();
    engine::GameLoop::RunFrame(1.0f / 60.0f, 1.0 / 60.0);
    allocations += heap_counter::Stop();
    ++frames;
  }
  // ticks also counts the 1 + 240 frames before the loop, hence 241: after 759 measured frames the
  // divisor is 1000.
  state.counters["timer_ticks_per_frame"] = frames ? static_cast<double>(ticks) / static_cast<double>(frames + 241) : 0;
  // -1 means that nothing was counted, which keeps it apart from a true zero.
  state.counters["allocs_per_frame"] =
      counted && frames ? static_cast<double>(allocations) / static_cast<double>(frames) : -1;
  // The handlers refer to the local ticks, so the timers go before the function ends.
  timers.clear();
  engine::SceneManager::Shutdown();
  engine::SceneManager::ClearRegistry();
  engine::Sdk::Reset();
}
BENCHMARK(BM_WalletAndTimersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
