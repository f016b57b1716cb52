/*
 * Exercises the engine's file helpers on a real temporary folder and checks the returned result,
 * the bytes and names left on disk, and the errors logged. The fixture gives each test a folder of
 * its own, so whole directory listings can be compared exactly. Raw test helpers place most of the
 * starting contents and read most of the results, which keeps the helpers under test from vouching
 * for each other. Where errors are counted, the capture is created or cleared just before the
 * calls that matter.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace storage_test;
namespace fs = std::filesystem;

class StorageAtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Folder = MakeTempFolder();
    // A fatal failure in SetUp makes GoogleTest skip the test body. With an empty folder path,
    // names such as save.json would otherwise resolve against the working directory.
    ASSERT_FALSE(m_Folder.empty());
  }
  void TearDown() override { fs::remove_all(m_Folder); }
  fs::path m_Folder;
};

TEST_F(StorageAtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
  const fs::path file = m_Folder / "save.json";
  // The first content is much longer than the second, so a write that only overwrote the start
  // would leave a visible tail.
  ASSERT_TRUE(engine::WriteFileAtomic(file, std::string(100000, 'a')));
  // The length is explicit because construction from the pointer alone would stop at the zero
  // byte: 5 + 1 + 9 + 1 = 16.
  const std::string binary("short\0with zero\xff", 16);
  ASSERT_TRUE(engine::WriteFileAtomic(file, binary));
  EXPECT_EQ(engine::ReadFile(file), binary);
  EXPECT_EQ(FileNames(m_Folder), std::vector<std::string>{"save.json"});
}

TEST_F(StorageAtomicFile, FailedWriteKeepsWhatWasThereAndCleansUp) {
  // A folder in the target's place is not a file to replace.
  const fs::path target = m_Folder / "target";
  fs::create_directory(target);
  WriteRaw(target / "inside", "kept");
  engine::LogCapture log;
  EXPECT_FALSE(engine::WriteFileAtomic(target, "new bytes"));
  EXPECT_TRUE(log.Contains("target", engine::LogLevel::Error));
  EXPECT_EQ(ReadRaw(target / "inside"), "kept");
  EXPECT_EQ(FileNames(m_Folder), std::vector<std::string>{"target"});

  log.Clear();
  // A missing parent folder is not created on the way; the write fails with a single error.
  EXPECT_FALSE(engine::WriteFileAtomic(m_Folder / "missing" / "file", "x"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(StorageAtomicFile, ReadReportsOnlyRealFailures) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::ReadFile(m_Folder / "absent").has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a missing file is an ordinary first start";
  EXPECT_FALSE(engine::ReadFile(m_Folder).has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  WriteRaw(m_Folder / "empty", "");
  // An empty file yields a present but empty string, which keeps it distinct from the absent file
  // above.
  EXPECT_EQ(engine::ReadFile(m_Folder / "empty"), std::string());
}

TEST_F(StorageAtomicFile, MoveAsideTakesFirstFreeNumberAndSaysWhere) {
  const fs::path file = m_Folder / "settings.json";
  WriteRaw(file, "broken");
  // Number 1 is taken, so the move has to choose 2 and must not overwrite the older copy.
  WriteRaw(m_Folder / "settings.json.corrupt-1", "older");
  engine::LogCapture log;
  auto moved = engine::MoveAside(file);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(*moved, m_Folder / "settings.json.corrupt-2");
  EXPECT_EQ(ReadRaw(*moved), "broken");
  EXPECT_EQ(ReadRaw(m_Folder / "settings.json.corrupt-1"), "older");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(log.Contains(moved->string(), engine::LogLevel::Error));

  log.Clear();
  EXPECT_FALSE(engine::MoveAside(file).has_value()) << "nothing left to move";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(StorageAtomicFile, OnlyRegularFilesAreReadOrReplacedAndLinksAreFollowed) {
  const fs::path pipe = m_Folder / "pipe";
  // Nothing ever writes to this fifo, so an ordinary blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  WriteRaw(m_Folder / "real", "bytes");
  fs::create_symlink("real", m_Folder / "link");
  // A link may be created before its target exists. The finished path is chain2, chain, link,
  // real, and the relative targets resolve against the folder holding each link.
  fs::create_symlink("chain", m_Folder / "chain2");
  fs::create_symlink("link", m_Folder / "chain");
  fs::create_symlink("gone", m_Folder / "dangling");
  fs::create_symlink("pipe", m_Folder / "to-pipe");
  using Outcome = engine::FileRead::Outcome;
  // Missing covers an absent name or an absent parent. A dangling link is Unreadable because an
  // entry does exist, and real/below is too because a regular file stands where a folder is
  // needed.
  const std::vector<std::pair<const char*, Outcome>> reads = {
      {"absent", Outcome::Missing},
      {"real", Outcome::Read},
      {"link", Outcome::Read},
      {"chain2", Outcome::Read},
      {"pipe", Outcome::Unreadable},
      {"to-pipe", Outcome::Unreadable},
      {"dangling", Outcome::Unreadable},
      {"absent/below", Outcome::Missing},
      {"real/below", Outcome::Unreadable},
  };
  for (const auto& [name, outcome] : reads) {
    const engine::FileRead r = engine::ReadRegularFile(m_Folder / name);
    EXPECT_EQ(r.outcome, outcome) << name;
    EXPECT_EQ(r.bytes, outcome == Outcome::Read ? "bytes" : "") << name;
    // A reason is filled in for Unreadable alone; Missing counts as an ordinary answer and carries
    // none.
    EXPECT_EQ(r.reason.empty(), outcome != Outcome::Unreadable) << name;
  }

  // A write through a chain of links replaces the file at its end, beside it.
  ASSERT_TRUE(engine::WriteFileAtomic(m_Folder / "chain2", "new"));
  EXPECT_EQ(ReadRaw(m_Folder / "real"), "new");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_Folder / "chain2")));
  // A fifo, reached directly or through a link, is never replaced.
  engine::LogCapture log;
  EXPECT_FALSE(engine::WriteFileAtomic(pipe, "x"));
  EXPECT_FALSE(engine::WriteFileAtomic(m_Folder / "to-pipe", "x"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_Folder / "to-pipe")));
  EXPECT_EQ(FileNames(m_Folder),
            (std::vector<std::string>{"chain", "chain2", "dangling", "link", "pipe", "real", "to-pipe"}));
}

TEST_F(StorageAtomicFile, KeepCopyAsideLeavesTheFileAndSurvivesItsReplacement) {
  const fs::path file = m_Folder / "settings.json";
  WriteRaw(file, "original");
  WriteRaw(m_Folder / "settings.json.corrupt-1", "older");
  auto kept = engine::KeepCopyAside(file);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, m_Folder / "settings.json.corrupt-2");
  EXPECT_EQ(ReadRaw(file), "original");
  // Replacing the file must leave the kept copy with the old bytes, so the two may not share
  // contents that the write changes.
  ASSERT_TRUE(engine::WriteFileAtomic(file, "replaced"));
  EXPECT_EQ(ReadRaw(*kept), "original");
  EXPECT_EQ(ReadRaw(m_Folder / "settings.json.corrupt-1"), "older");
}

}  // namespace
