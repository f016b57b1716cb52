// A save killed between creating its temporary and renaming it leaves the temporary behind;
// the next start removes such files, and only those.
#include <gtest/gtest.h>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace storage_test;
using engine::Settings;
using TandryPackages::Tech::BinaryPrefs;
namespace fs = std::filesystem;

TEST(StorageStaleTemporaries, NextStartRemovesTheStoresOwnTemporariesOnly) {
  TempDataFolder data;
  fs::create_directories(data.Path());
  const std::vector<std::string> stale = {".settings.json.a1B2c3", ".Coins.tandrysave.Zz09yX",
                                          ".ItemsState.tandrysave.000000"};
  const std::vector<std::string> kept = {
      "settings.json",         "settings.json.corrupt-1",
      "settings.json.a1B2c3",   // not hidden: not a temporary
      ".settings.json.a1B2c",   // five characters: not mkostemp's
      ".settings.json.a1B2-3",  // not a letter or digit
      ".notes.txt.a1B2c3",      // another program's file
      ".tandrysave.a1B2c3",     // no key
      "Coins.tandrysave",
  };
  for (const auto& name : stale) WriteRaw(data.File(name), "half a save");
  for (const auto& name : kept) WriteRaw(data.File(name), "x");
  WriteRaw(data.File("settings.json"), "{}");
  WriteRaw(data.File("Coins.tandrysave"), R"({"type": "int", "value": 3})");
  fs::create_directory(data.File(".settings.json.d1r000"));  // a folder of that name is not ours
  WriteRaw(data.Root() / ".settings.json.a1B2c3", "outside the data folder");

  engine::LogCapture log;
  (void)Settings::HasKey("Level");
  (void)BinaryPrefs::HasKey("Coins", false);
  std::vector<std::string> expected = kept;
  expected.push_back(".settings.json.d1r000");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FileNames(data.Path()), expected);
  EXPECT_TRUE(fs::exists(data.Root() / ".settings.json.a1B2c3"));
  for (const auto& name : stale) EXPECT_TRUE(log.Contains(name, engine::LogLevel::Warning)) << name;
}

}  // namespace
