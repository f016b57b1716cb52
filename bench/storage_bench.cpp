// Save store costs: the per-frame settings flush, a full record-store save (what a focus loss
// costs) and the first read of the record store after it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"

namespace {

using engine::Settings;
using TandryPackages::Tech::BinaryPrefs;

struct BenchSkin : TandryPackages::Tech::ISerializableRecord {
  int32_t id = 0;
  bool isCollected = false;
  bool isUsed = false;
  std::string TypeName() const override { return "BenchSkin"; }
  nlohmann::json ToJson() const override { return {{"id", id}, {"isCollected", isCollected}, {"isUsed", isUsed}}; }
  void FromJson(const nlohmann::json& j) override {
    id = j.at("id").get<int32_t>();
    isCollected = j.at("isCollected").get<bool>();
    isUsed = j.at("isUsed").get<bool>();
  }
};

// A data folder of its own for one benchmark, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spindle-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) m_Path = tmpl;
    engine::DataFolder::Set(m_Path);
    engine::Settings::Reload();
    BinaryPrefs::ResetForTests();
    BinaryPrefs::RegisterRecordType<BenchSkin>();
  }
  ~BenchFolder() {
    engine::Settings::Reload();
    BinaryPrefs::ResetForTests();
    engine::DataFolder::Set({});
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }

 private:
  std::filesystem::path m_Path;
};

constexpr int kKeys = 50;

// Half records, half plain values, like the catalogue and the counters.
void FillRecordStore(int value) {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = std::to_string(i);
    if (i % 2 == 0) {
      auto skin = std::make_shared<BenchSkin>();
      skin->id = value;
      BinaryPrefs::SetClass(key, skin);
    } else {
      BinaryPrefs::SetDouble(key, value * 1.5);
    }
  }
}

void BM_BinaryPrefsForceSave50Keys(benchmark::State& state) {
  BenchFolder folder;
  int value = 0;
  for (auto _ : state) {
    FillRecordStore(++value);  // also reads every file back in, as after each save
    benchmark::DoNotOptimize(BinaryPrefs::ForceSave());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BinaryPrefsForceSave50Keys)->Unit(benchmark::kMillisecond);

void BM_BinaryPrefsLoad50Keys(benchmark::State& state) {
  BenchFolder folder;
  FillRecordStore(1);
  BinaryPrefs::ForceSave();
  for (auto _ : state) {
    BinaryPrefs::ResetForTests();
    benchmark::DoNotOptimize(BinaryPrefs::DataToSave().Size());
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BinaryPrefsLoad50Keys)->Unit(benchmark::kMicrosecond);

// A frame that changed one of 50 settings.
void BM_SettingsFlushAfterOneChange(benchmark::State& state) {
  BenchFolder folder;
  for (int i = 0; i < kKeys; ++i) Settings::SetInt("Key" + std::to_string(i), i);
  int value = 0;
  for (auto _ : state) {
    Settings::SetInt("Key7", ++value);
    benchmark::DoNotOptimize(Settings::Flush());
  }
}
BENCHMARK(BM_SettingsFlushAfterOneChange)->Unit(benchmark::kMillisecond);

// The ordinary frame: reads and an unchanged write, then the end-of-frame flush.
void BM_SettingsFrameWithoutChange(benchmark::State& state) {
  BenchFolder folder;
  for (int i = 0; i < kKeys; ++i) Settings::SetInt("Key" + std::to_string(i), i);
  Settings::Flush();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Settings::GetInt("Key7"));
    Settings::SetInt("Key8", 8);
    benchmark::DoNotOptimize(Settings::Flush());
  }
}
BENCHMARK(BM_SettingsFrameWithoutChange);

}  // namespace
