// What the settings store does when its file is something it cannot read: never replaced,
// never blocking, and said clearly. And what it does with a file it can read but that holds
// entries of the wrong type, or that is a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "storage/ChildProcess.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace storage_test;
using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;
namespace fs = std::filesystem;

// A start of the game against what is in the folder: read the level, complete one, save.
int PlayOneLevel() {
  Settings::Reload();
  Settings::SetInt("Level", Settings::GetInt("Level", 0) + 1);
  return Settings::Flush(/*force=*/true) ? 1 : 0;
}

struct NotAFile {
  const char* what;
  std::function<void(const fs::path& file, const fs::path& outside)> make;
  bool (*stillThere)(const fs::path&);
};

TEST(StorageSettingsFileKinds, SomethingElseThanAFileIsReportedNeverOpenedNorReplaced) {
  const std::vector<NotAFile> kinds = {
      {"fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       [](const fs::path& f) { return fs::is_fifo(fs::symlink_status(f)); }},
      {"folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
       [](const fs::path& f) { return fs::is_directory(fs::symlink_status(f)); }},
      {"link to a fifo",
       [](const fs::path& f, const fs::path& outside) {
         ASSERT_EQ(::mkfifo((outside / "pipe").c_str(), 0600), 0);
         fs::create_symlink(outside / "pipe", f);
       },
       [](const fs::path& f) { return fs::is_symlink(fs::symlink_status(f)) && fs::is_fifo(f); }},
      {"link to nothing", [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside / "gone", f); },
       [](const fs::path& f) { return fs::is_symlink(fs::symlink_status(f)) && !fs::exists(f); }},
  };
  for (const NotAFile& kind : kinds) {
    SCOPED_TRACE(kind.what);
    TempDataFolder data;
    fs::create_directories(data.Path());
    const fs::path file = data.File("settings.json");
    kind.make(file, data.Root());
    // In a child first: a store that blocks on the file would hang the test otherwise.
    const int child = RunInChild(PlayOneLevel);
    EXPECT_EQ(child, 0) << "-1: the child hung; 1: the file was replaced";
    if (child == -1) continue;
    ASSERT_TRUE(kind.stillThere(file));

    LogCapture log;
    EXPECT_EQ(Settings::GetInt("Level", -1), -1);
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
    EXPECT_TRUE(log.Contains("nothing is saved", LogLevel::Error));
    Settings::SetInt("Level", 3);
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(Settings::Flush());
    EXPECT_FALSE(Settings::Flush(/*force=*/true));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once, not every frame";
    EXPECT_TRUE(kind.stillThere(file));
    EXPECT_EQ(FileNames(data.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(Settings::GetInt("Level"), 3) << "the game still runs on what it set";
    Settings::Reload();
  }
}

TEST(StorageSettingsFileKinds, FileThatCannotBeReadIsNeverReplaced) {
  TempDataFolder data;
  Settings::SetInt("Level", 12);
  ASSERT_TRUE(Settings::Flush());
  Settings::Reload();
  const fs::path file = data.File("settings.json");
  const std::string bytes = ReadRaw(file);
  // Unreadable for the player (root reads anything, so the child runs as another user), in
  // a folder the player owns and could rename or replace the file in.
  fs::permissions(file, fs::perms::none);
  fs::permissions(data.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(data.Path().c_str(), kNobody, kNobody), 0);
  }

  const int code = RunUnprivileged([&] {
    LogCapture log;
    if (PlayOneLevel() != 0) return 1;  // the save went through: the file was replaced or moved
    if (!log.Contains("cannot be read", LogLevel::Error)) return 2;
    if (!log.Contains("nothing is saved", LogLevel::Error)) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileNames(data.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(ReadRaw(file), bytes);
}

TEST(StorageSettingsFileKinds, WronglyTypedEntryIsKeptAsideBeforeItIsOverwritten) {
  TempDataFolder data;
  fs::create_directories(data.Path());
  const std::string bytes = R"({"Level": {"type": "float", "value": 4.0}, "Coins": {"type": "int", "value": 9}})";
  WriteRaw(data.File("settings.json"), bytes);
  LogCapture log;
  EXPECT_EQ(Settings::GetInt("Level", 0), 0);
  Settings::SetInt("Level", 1);
  ASSERT_TRUE(Settings::Flush());
  const fs::path kept = data.File("settings.json.corrupt-1");
  EXPECT_EQ(ReadRaw(kept), bytes);
  EXPECT_TRUE(log.Contains(kept.string(), LogLevel::Error));
  // Kept once: later saves of the new value leave the copy alone and make no other.
  Settings::SetInt("Level", 2);
  ASSERT_TRUE(Settings::Flush());
  EXPECT_EQ(FileNames(data.Path()), (std::vector<std::string>{"settings.json", "settings.json.corrupt-1"}));
  EXPECT_EQ(ReadRaw(kept), bytes);
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 2);
  EXPECT_EQ(Settings::GetInt("Coins"), 9);
}

TEST(StorageSettingsFileKinds, LinkedFileIsWrittenThroughAndStaysALink) {
  TempDataFolder data;
  fs::create_directories(data.Path());
  const fs::path elsewhere = data.Root() / "synced";
  fs::create_directories(elsewhere);
  WriteRaw(elsewhere / "settings.json", R"({"Level": {"type": "int", "value": 4}})");
  const fs::path link = data.File("settings.json");
  fs::create_symlink("../synced/settings.json", link);
  EXPECT_EQ(Settings::GetInt("Level"), 4);
  Settings::SetInt("Level", 5);
  ASSERT_TRUE(Settings::Flush());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(fs::read_symlink(link), "../synced/settings.json");
  EXPECT_EQ(FileNames(data.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(FileNames(elsewhere), std::vector<std::string>{"settings.json"}) << "no temporary left";
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 5);

  // A corrupt file behind the link is kept aside beside itself; the link still leads to
  // the new file.
  WriteRaw(elsewhere / "settings.json", "{ torn");
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level", -1), -1);
  Settings::SetInt("Level", 6);
  ASSERT_TRUE(Settings::Flush());
  EXPECT_EQ(ReadRaw(elsewhere / "settings.json.corrupt-1"), "{ torn");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 6);
}

}  // namespace
