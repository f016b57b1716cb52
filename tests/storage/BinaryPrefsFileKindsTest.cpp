// The saved-record store against key files it cannot read: none is replaced, and as one
// lost record could leave the others inconsistent with it, nothing of the store is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"
#include "storage/ChildProcess.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace storage_test;
using engine::LogCapture;
using engine::LogLevel;
using TandryPackages::Tech::BinaryPrefs;
namespace fs = std::filesystem;

// A start of the game against what is in the folder: spend a coin, save. 0 when nothing was
// written, 1 when the save went through.
int SpendACoin() {
  BinaryPrefs::ResetForTests();
  BinaryPrefs::SetInt("Coins", BinaryPrefs::GetInt("Coins", 0) - 1);
  BinaryPrefs::SetInt("Sessions", BinaryPrefs::GetInt("Sessions", 0) + 1);
  return BinaryPrefs::ForceSave() ? 1 : 0;
}

// Sessions=7 saved; Coins left to the caller.
void SaveSessions(const TempDataFolder&) {
  BinaryPrefs::SetInt("Sessions", 7);
  ASSERT_TRUE(BinaryPrefs::ForceSave());
  BinaryPrefs::ResetForTests();
}

TEST(StorageBinaryPrefsFileKinds, KeyFileThatCannotBeReadIsNeverReplaced) {
  TempDataFolder data;
  BinaryPrefs::SetInt("Coins", 40);
  SaveSessions(data);
  const fs::path coins = data.File("Coins.tandrysave");
  const std::string coinBytes = ReadRaw(coins);
  const std::string sessionBytes = ReadRaw(data.File("Sessions.tandrysave"));
  // Unreadable for the player (root reads anything, so the child runs as another user), in
  // a folder the player owns and could rename or replace the file in.
  fs::permissions(coins, fs::perms::none);
  fs::permissions(data.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(data.Path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(data.File("Sessions.tandrysave").c_str(), kNobody, kNobody), 0);
  }
  const int code = RunUnprivileged([] {
    LogCapture log;
    if (SpendACoin() != 0) return 1;
    if (!log.Contains("cannot be read", LogLevel::Error)) return 2;
    if (!log.Contains("nothing is saved", LogLevel::Error)) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0) << "1: the save went through";
  EXPECT_EQ(FileNames(data.Path()), (std::vector<std::string>{"Coins.tandrysave", "Sessions.tandrysave"}));
  EXPECT_EQ(ReadRaw(coins), coinBytes);
  EXPECT_EQ(ReadRaw(data.File("Sessions.tandrysave")), sessionBytes);
}

TEST(StorageBinaryPrefsFileKinds, KeyEntryThatIsNoFileIsReportedAndLeftAsItIs) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> kinds = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"link to nothing", [](const fs::path& f) { fs::create_symlink("gone", f); }},
  };
  for (const auto& [what, make] : kinds) {
    SCOPED_TRACE(what);
    TempDataFolder data;
    SaveSessions(data);
    const fs::path coins = data.File("Coins.tandrysave");
    make(coins);
    const auto type = fs::symlink_status(coins).type();
    const int child = RunInChild(SpendACoin);
    EXPECT_EQ(child, 0) << "-1: the child hung; 1: the save went through";
    if (child == -1) continue;
    EXPECT_EQ(fs::symlink_status(coins).type(), type);
    EXPECT_EQ(FileNames(data.Path()), (std::vector<std::string>{"Coins.tandrysave", "Sessions.tandrysave"}));

    LogCapture log;
    EXPECT_EQ(SpendACoin(), 0);
    EXPECT_TRUE(log.Contains(coins.string(), LogLevel::Error));
    EXPECT_EQ(BinaryPrefs::GetInt("Sessions"), 8) << "the game still runs on what it set";
    // Deleting is a change on disk as well: the table forgets, the files stay.
    BinaryPrefs::DeleteAll();
    EXPECT_EQ(fs::symlink_status(coins).type(), type);
    EXPECT_TRUE(fs::exists(data.File("Sessions.tandrysave")));
    BinaryPrefs::ResetForTests();
  }
}

}  // namespace
