#include <gtest/gtest.h>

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
    ASSERT_FALSE(m_Folder.empty());
  }
  void TearDown() override { fs::remove_all(m_Folder); }
  fs::path m_Folder;
};

TEST_F(StorageAtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
  const fs::path file = m_Folder / "save.json";
  ASSERT_TRUE(engine::WriteFileAtomic(file, std::string(100000, 'a')));
  const std::string binary("short\0with zero\xff", 16);
  ASSERT_TRUE(engine::WriteFileAtomic(file, binary));
  EXPECT_EQ(engine::ReadFile(file), binary);
  EXPECT_EQ(FileNames(m_Folder), std::vector<std::string>{"save.json"});
}

TEST_F(StorageAtomicFile, FailedWriteKeepsWhatWasThereAndCleansUp) {
  // A folder in the target's place cannot be replaced by a file: the rename fails late,
  // after the temporary has been written.
  const fs::path target = m_Folder / "target";
  fs::create_directory(target);
  WriteRaw(target / "inside", "kept");
  engine::LogCapture log;
  EXPECT_FALSE(engine::WriteFileAtomic(target, "new bytes"));
  EXPECT_TRUE(log.Contains("target", engine::LogLevel::Error));
  EXPECT_EQ(ReadRaw(target / "inside"), "kept");
  EXPECT_EQ(FileNames(m_Folder), std::vector<std::string>{"target"});

  log.Clear();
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
  EXPECT_EQ(engine::ReadFile(m_Folder / "empty"), std::string());
}

TEST_F(StorageAtomicFile, MoveAsideTakesFirstFreeNumberAndSaysWhere) {
  const fs::path file = m_Folder / "settings.json";
  WriteRaw(file, "broken");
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

}  // namespace
