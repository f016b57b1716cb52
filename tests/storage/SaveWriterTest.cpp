/*
 * Drives SaveWriter from the outside: tests hand over numbered snapshots, wait for a ticket or for
 * all, then compare the bytes and file names left in a temporary folder. The number at the head of
 * a snapshot tells which save reached the disk. Cases that need a process to exit or to lack
 * rights run in a forked child, whose exit code names the step that failed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveWriter.h"
#include "storage/ChildProcess.h"
#include "storage/TempDataFolder.h"
#include "support/HeapCounter.h"

namespace {

using namespace storage_test;
using engine::SaveWriter;
namespace fs = std::filesystem;

class StorageSaveWriter : public ::testing::Test {
 protected:
  // Waits first, because a save still queued would otherwise write into a folder that is being
  // removed. The error_code overload keeps a failed removal from throwing out of the destructor.
  ~StorageSaveWriter() override {
    SaveWriter::WaitAll();
    std::error_code ec;
    fs::remove_all(m_Folder, ec);
  }
  fs::path m_Folder = MakeTempFolder();
};

// Larger files keep each write busy long enough for the next snapshots to pile up behind it.
std::string Snapshot(int n) { return std::to_string(n) + "\n" + std::string(20000, 'p'); }

// atoi stops at the newline, so "2000\nppp..." gives 2000.
int Number(const std::string& bytes) { return bytes.empty() ? 0 : std::atoi(bytes.c_str()); }

TEST_F(StorageSaveWriter, EverySaveHandedOverIsOnDiskOnceAllAreWaitedFor) {
  const std::vector<fs::path> files = {m_Folder / "a", m_Folder / "b", m_Folder / "c"};
  constexpr int kLast = 40;
  std::vector<SaveWriter::Ticket> last(files.size());
  // Round 7 submits 70, 71 and 72 for each file. As 40 % 7 is 5, the last round submits just 400,
  // the snapshot expected below.
  for (int n = 1; n <= kLast; ++n)
    for (size_t i = 0; i < files.size(); ++i)
      // Now one file after the other, now the same file several times in a row.
      for (int again = 0; again < (n % 7 == 0 ? 3 : 1); ++again)
        last[i] = SaveWriter::Submit(files[i], Snapshot(n * 10 + again));
  SaveWriter::WaitAll();
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(SaveWriter::Outcome(files[i], last[i]), std::optional<bool>(true)) << files[i];
    EXPECT_EQ(ReadRaw(files[i]), Snapshot(kLast * 10)) << files[i];
  }
  EXPECT_EQ(FileNames(m_Folder), (std::vector<std::string>{"a", "b", "c"})) << "no temporary is left";
}

TEST_F(StorageSaveWriter, AnOlderSnapshotNeverLandsAfterANewerOne) {
  const fs::path file = m_Folder / "save";
  std::atomic<bool> done{false};
  std::atomic<int> wentBack{0};
  std::thread reader([&] {
    int seen = 0;
    // Polls while the writes run. Rounds before the file first appears are skipped, and seeing the
    // same number twice is no step back.
    while (!done) {
      engine::FileRead r = engine::ReadRegularFile(file);
      if (r.outcome != engine::FileRead::Outcome::Read) continue;
      const int n = Number(r.bytes);
      if (n < seen) ++wentBack;
      seen = n;
    }
  });
  constexpr int kLast = 2000;
  SaveWriter::Ticket ticket = 0;
  for (int n = 1; n <= kLast; ++n) ticket = SaveWriter::Submit(file, Snapshot(n));
  EXPECT_TRUE(SaveWriter::Wait(file, ticket));
  // Set after the wait, so the reader overlaps all the writes; the join must come before the file
  // and counter are judged.
  done = true;
  reader.join();
  EXPECT_EQ(wentBack, 0);
  EXPECT_EQ(Number(ReadRaw(file)), kLast);
}

TEST_F(StorageSaveWriter, AFailedSaveIsLoggedReportedAndLeavesTheOldFile) {
  const fs::path folder = m_Folder / "locked";
  fs::create_directories(folder);
  WriteRaw(folder / "save", "old");
  // Readable by all, writable by its owner only: the unprivileged child cannot make a temporary.
  ::chmod(m_Folder.c_str(), 0755);
  ::chmod(folder.c_str(), 0755);
  ::chmod((folder / "save").c_str(), 0644);
  // The child answers 1 if the save succeeded, 2 if its outcome is not a known failure, 3 if the
  // error was not logged.
  const int code = RunUnprivileged([&] {
    engine::LogCapture log;
    const SaveWriter::Ticket ticket = SaveWriter::Submit(folder / "save", "new");
    if (SaveWriter::Wait(folder / "save", ticket)) return 1;
    if (SaveWriter::Outcome(folder / "save", ticket) != std::optional<bool>(false)) return 2;
    if (!log.Contains("Could not save " + (folder / "save").string(), engine::LogLevel::Error)) return 3;
    return 0;
  });
  ASSERT_NE(code, 99) << "could not drop root's rights";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadRaw(folder / "save"), "old");
  EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"save"}));
}

TEST_F(StorageSaveWriter, PendingSavesAreWrittenBeforeTheProcessExits) {
  const fs::path file = m_Folder / "save";
  const int code = RunInChild([&] {
    for (int n = 1; n <= 50; ++n) SaveWriter::Submit(file, Snapshot(n));
    // Must be std::exit: returning would lead RunInChild to _exit, which skips exit handlers and
    // static destructors. The return below is not reached.
    std::exit(0);  // a normal exit, as when main returns
    return 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadRaw(file), Snapshot(50));
}

TEST_F(StorageSaveWriter, AWriteOnTheCallersThreadLandsAfterTheSnapshotsHandedOverBefore) {
  const fs::path file = m_Folder / "save";
  for (int n = 1; n <= 200; ++n) SaveWriter::Submit(file, Snapshot(n));
  ASSERT_TRUE(SaveWriter::WriteNow(file, "now"));
  // Gives a snapshot that was still queued the chance to overwrite "now", so that a wrong order
  // would show.
  SaveWriter::WaitAll();
  EXPECT_EQ(ReadRaw(file), "now");
  EXPECT_FALSE(SaveWriter::NotYetOnDisk(file).has_value());
}

TEST_F(StorageSaveWriter, AnAllocationCountLeavesOutTheSavesHandedOverBeforeIt) {
  if (!heap_counter::Available()) GTEST_SKIP() << "allocation counting is unavailable in this build";
  // Separate files, so no save can take the place of another.
  for (int n = 1; n <= 20; ++n) SaveWriter::Submit(m_Folder / ("save" + std::to_string(n)), Snapshot(n));
  heap_counter::Start();
  SaveWriter::WaitAll();  // the writer's work, if it were still to do, would be counted here
  EXPECT_EQ(heap_counter::Stop(), 0);
}

}  // namespace
