// Kills a process that is busy saving, at random moments, and checks that every save file is
// still whole and holds either the value before or the value after the interrupted save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "storage/TempDataFolder.h"
#include "storage/TestRecords.h"

namespace {

using namespace storage_test;
using engine::Settings;
using TandryPackages::Tech::BinaryPrefs;

constexpr int kKeys = 12;
constexpr int kRounds = 40;
constexpr int kRoundStride = 1000000;  // each round's counters start past the previous round's

std::string SettingKey(int i) { return "Setting" + std::to_string(i); }
std::string RecordKey(int i) { return "Record" + std::to_string(i); }

// The writer: what a game does with its saves, frame after frame, until it is killed.
[[noreturn]] void RunWriter(int ackFd, int base) {
  engine::Log::SetConsole(false);
  const std::string padding(300, 'p');  // larger files make a torn write easier to catch
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Loading both stores first, then saying so, lets the kill delay count from the first write
  // however slow the start of the process is.
  (void)Settings::HasKey(SettingKey(0));
  (void)BinaryPrefs::HasKey(RecordKey(0), false);
  const int ready = 0;
  if (::write(ackFd, &ready, sizeof ready) != sizeof ready) ::_exit(3);
  for (int n = 1; std::chrono::steady_clock::now() < deadline; ++n) {
    const int value = base + n;
    for (int i = 0; i < kKeys; ++i) {
      Settings::SetInt(SettingKey(i), value);
      Settings::SetString(SettingKey(i) + "Text", std::to_string(value) + padding);
      if (i % 2) {
        BinaryPrefs::SetInt(RecordKey(i), value);
      } else {
        auto item = std::make_shared<TestItem>();
        item->id = value;
        BinaryPrefs::SetClass(RecordKey(i), item);
      }
    }
    if (!Settings::Flush() || !BinaryPrefs::ForceSave()) ::_exit(2);
    if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(3);
  }
  ::_exit(0);
}

// Kills and reaps the writer however the round ends, so no writer outlives its folder.
class WriterGuard {
 public:
  explicit WriterGuard(pid_t pid) : m_Pid(pid) {}
  ~WriterGuard() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGKILL);
    ::waitpid(m_Pid, nullptr, 0);
  }
  // Kills the writer now; its exit status.
  int Kill() {
    ::kill(m_Pid, SIGKILL);
    int status = 0;
    if (::waitpid(m_Pid, &status, 0) != m_Pid) status = -1;
    m_Pid = -1;
    return status;
  }
  WriterGuard(const WriterGuard&) = delete;
  WriterGuard& operator=(const WriterGuard&) = delete;

 private:
  pid_t m_Pid;
};

// The values a reader finds now, nothing for a key that is missing.
std::map<std::string, std::optional<int>> ReadAll() {
  TempDataFolder::Reset();
  std::map<std::string, std::optional<int>> found;
  for (int i = 0; i < kKeys; ++i) {
    const std::string s = SettingKey(i);
    found[s] = Settings::HasKey(s) ? std::optional<int>(Settings::GetInt(s, -1)) : std::nullopt;
    const std::string text = Settings::GetString(s + "Text", "");
    found[s + "Text"] = text.empty() ? std::nullopt : std::optional<int>(std::stoi(text));
    const std::string r = RecordKey(i);
    if (!BinaryPrefs::HasKey(r, false))
      found[r] = std::nullopt;
    else if (i % 2)
      found[r] = BinaryPrefs::GetInt(r, -1);
    else if (auto item = BinaryPrefs::GetClass<TestItem>(r))
      found[r] = item->id;
    else
      found[r] = -1;
  }
  return found;
}

TEST(StorageCrash, KilledWhileSavingEveryKeyHoldsTheOldOrTheNewValue) {
  RegisterTestRecords();
  TempDataFolder data;
  (void)engine::DataFolder::Get();
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 20000);

  std::map<std::string, std::optional<int>> previous;  // what the last check found
  int roundsWithAcks = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int base = (round + 1) * kRoundStride;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    TempDataFolder::Reset();  // the child starts from the disk, like a new run
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunWriter(fds[1], base);
    }
    WriterGuard writer(child);
    ::close(fds[1]);
    int acked = 0, n = -1;
    ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
    ASSERT_EQ(n, 0) << "the writer is ready";
    // Every fourth round waits for a finished save first, so that some kills surely land
    // after one, whatever the speed of the disk.
    if (round % 4 == 3 && ::read(fds[0], &n, sizeof n) == sizeof n) acked = n;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    const int status = writer.Kill();
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    // The last save the writer finished: everything it wrote is on disk.
    while (::read(fds[0], &n, sizeof n) == sizeof n) acked = n;
    ::close(fds[0]);
    roundsWithAcks += acked > 0;

    engine::LogCapture log;
    const auto found = ReadAll();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (const auto& name : FileNames(data.Path())) {
      EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "a file was unreadable: " << name;
      EXPECT_NE(name.front(), '.') << "the killed save's temporary is left: " << name;
    }

    for (const auto& [key, value] : found) {
      std::set<std::optional<int>> allowed;
      if (acked > 0) {
        allowed = {base + acked, base + acked + 1};
      } else {
        allowed = {base + 1};
        allowed.insert(previous.count(key) ? previous[key] : std::nullopt);
      }
      EXPECT_TRUE(allowed.count(value)) << key << " holds " << (value ? std::to_string(*value) : "nothing")
                                        << " after save " << acked;
    }
    previous = found;
  }
  EXPECT_GE(roundsWithAcks, kRounds / 4);
}

}  // namespace
