/*
 * Tests the Settings store through its public calls and through the file it keeps in a temporary
 * data folder. The usual path is set, flush, reload, get: the reload drops what is in memory, so
 * the values that follow come from disk. Other tests put broken bytes or a folder where the file
 * belongs, then check the logged errors, the copy kept aside and the retries. The last ones send
 * changes through the writer thread, where a result is known after a wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/Settings.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace storage_test;
using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;
namespace fs = std::filesystem;

class StorageSettings : public ::testing::Test {
 protected:
  fs::path SettingsFile() const { return m_Data.File("settings.json"); }
  TempDataFolder m_Data;
};

// Compares bits because == would call -0.0f equal to 0.0f and a NaN different from itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(StorageSettings, EveryValueComesBackFromDiskExactly) {
  const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  // The explicit length 11 (4 + 1 + 6) keeps the zero byte and what follows; without it the string
  // would end at "zero".
  const std::vector<std::string> strings = {"", "{\"json\": [1, 2]}", "caf\xc3\xa9 \xf0\x9f\x8e\xa8",
                                            std::string("zero\0inside", 11), "not utf-8 \xff\xfe"};
  for (size_t i = 0; i < ints.size(); ++i) Settings::SetInt("Int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) Settings::SetFloat("Float" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < strings.size(); ++i) Settings::SetString("String" + std::to_string(i), strings[i]);
  ASSERT_TRUE(Settings::Flush());
  // Without this the getters could answer from memory and the file would go untested.
  Settings::Reload();

  LogCapture log;
  // The defaults 42, 42.0f and "?" are not among the saved values, so a lost entry cannot pass for
  // a good one.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Settings::GetInt("Int" + std::to_string(i), 42), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_TRUE(SameBits(Settings::GetFloat("Float" + std::to_string(i), 42.0f), floats[i])) << floats[i];
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(Settings::GetString("String" + std::to_string(i), "?"), strings[i]);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StorageSettings, ReadWithAnotherTypeAnswersTheDefault) {
  Settings::SetInt("Level", 3);
  Settings::SetFloat("spoongeSize", 1.5f);
  Settings::SetString("LastPlayedDateTime", "2024-01-01");
  // The first round asks the values as just set, the second after a trip through the file, so the
  // type must be saved along with the value.
  for (bool fromDisk : {false, true}) {
    SCOPED_TRACE(fromDisk ? "after reload" : "in memory");
    if (fromDisk) {
      ASSERT_TRUE(Settings::Flush());
      Settings::Reload();
    }
    EXPECT_EQ(Settings::GetFloat("Level", -1.0f), -1.0f);
    EXPECT_EQ(Settings::GetString("Level", "d"), "d");
    EXPECT_EQ(Settings::GetInt("spoongeSize", -1), -1);
    EXPECT_EQ(Settings::GetInt("LastPlayedDateTime", -1), -1);
    EXPECT_EQ(Settings::GetInt("Missing", -1), -1);
    EXPECT_EQ(Settings::GetInt("Level", -1), 3);
  }
  // Writing another type replaces the value and its type.
  Settings::SetString("Level", "three");
  // The old int 3 must be gone as well: asking for an int now gives the default.
  EXPECT_EQ(Settings::GetInt("Level", -1), -1);
  EXPECT_EQ(Settings::GetString("Level"), "three");
}

TEST_F(StorageSettings, FlushWritesOnlyAfterARealChange) {
  Settings::SetInt("Level", 1);
  ASSERT_TRUE(Settings::Flush());
  ASSERT_TRUE(fs::exists(SettingsFile()));
  // With the file gone, any write would bring it back: none may happen without a change.
  fs::remove(SettingsFile());
  const std::vector<std::pair<const char*, std::function<void()>>> noChange = {
      {"flush again", [] {}},
      {"same int", [] { Settings::SetInt("Level", 1); }},
      {"delete a missing key", [] { Settings::DeleteKey("Nope"); }},
      {"reads", [] { (void)Settings::GetInt("Level"), (void)Settings::HasKey("Level"); }},
  };
  for (const auto& [what, action] : noChange) {
    action();
    // Flush answers true even with nothing to write, so the missing file is what shows that no
    // write took place.
    EXPECT_TRUE(Settings::Flush());
    EXPECT_FALSE(fs::exists(SettingsFile())) << what;
  }
  Settings::SetInt("Level", 2);
  EXPECT_TRUE(Settings::Flush());
  EXPECT_TRUE(fs::exists(SettingsFile()));
  // Shows that the file brought back holds the new value and was not merely created.
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 2);
}

TEST_F(StorageSettings, DeletionsReachTheDiskAndReloadDropsWhatWasNotFlushed) {
  Settings::SetInt("A", 1);
  Settings::SetInt("B", 2);
  Settings::SetInt("C", 3);
  ASSERT_TRUE(Settings::Flush());
  Settings::DeleteKey("B");
  ASSERT_TRUE(Settings::Flush());
  Settings::SetInt("A", 10);  // never flushed
  Settings::Reload();
  // The flushed 1 comes back; the 10 existed in memory alone and went with the reload.
  EXPECT_EQ(Settings::GetInt("A"), 1);
  EXPECT_FALSE(Settings::HasKey("B"));
  EXPECT_TRUE(Settings::HasKey("C"));

  Settings::DeleteAll();
  ASSERT_TRUE(Settings::Flush());
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("A"));
  EXPECT_FALSE(Settings::HasKey("C"));
}

TEST_F(StorageSettings, ReloadFollowsAChangeOfDataFolder) {
  Settings::SetInt("Level", 5);
  ASSERT_TRUE(Settings::Flush());
  const fs::path other = m_Data.Root() / "other";
  engine::DataFolder::Set(other);
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("Level"));
  Settings::SetInt("Level", 9);
  ASSERT_TRUE(Settings::Flush());
  EXPECT_TRUE(fs::exists(other / "settings.json"));
  // Back in the first folder the value is 5 again, so the 9 went to the other folder and did not
  // touch this file.
  engine::DataFolder::Set(m_Data.Path());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 5);
}

TEST_F(StorageSettings, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Four ways to be unusable: empty, not JSON, valid JSON that is not an object, and an object cut
  // off in the middle.
  const std::vector<std::string> broken = {"", "not json at all", "[1, 2, 3]", "{\"Level\": {\"type\": \"int\", \"va"};
  for (const std::string& bytes : broken) {
    SCOPED_TRACE(bytes);
    fs::create_directories(m_Data.Path());
    WriteRaw(SettingsFile(), bytes);
    // From the second round on, the store still holds the 8 of the round before; the reload makes
    // it look at the new bytes.
    Settings::Reload();
    LogCapture log;
    // The capture begins after the reload, so the error expected next has to come from this first
    // access, which is when the file is read.
    EXPECT_EQ(Settings::GetInt("Level", 7), 7);
    EXPECT_TRUE(log.Contains("not a fresh install", LogLevel::Error));
    const fs::path aside = m_Data.File("settings.json.corrupt-1");
    EXPECT_TRUE(log.Contains(aside.string(), LogLevel::Error));
    EXPECT_EQ(ReadRaw(aside), bytes);
    // The next write starts a new file and leaves the kept one alone.
    Settings::SetInt("Level", 8);
    ASSERT_TRUE(Settings::Flush());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("Level"), 8);
    EXPECT_EQ(ReadRaw(aside), bytes);
    // Frees the name, so the next round can again expect its copy under the suffix -1.
    fs::remove(aside);
  }
}

TEST_F(StorageSettings, BadEntriesAreReportedAndTheGoodOnesKept) {
  fs::create_directories(m_Data.Path());
  // One good entry among four bad ones: a number stored as a string, an int beyond the 32-bit
  // maximum of 2147483647, an unknown type, and a value without the type/value object around it.
  const std::string bytes = R"({
    "Good": {"type": "int", "value": 3},
    "Text": {"type": "string", "value": 12},
    "Huge": {"type": "int", "value": 1000000000000},
    "Odd": {"type": "vector", "value": [1, 2]},
    "Bare": 5
  })";
  WriteRaw(SettingsFile(), bytes);
  LogCapture log;
  EXPECT_EQ(Settings::GetInt("Good"), 3);
  for (const char* bad : {"Text", "Huge", "Odd", "Bare"}) {
    EXPECT_FALSE(Settings::HasKey(bad));
    EXPECT_TRUE(log.Contains(std::string("\"") + bad + "\"", LogLevel::Error)) << bad;
  }
  // The copy holds the whole original text, so the entries that were dropped can still be
  // recovered by hand.
  EXPECT_EQ(ReadRaw(m_Data.File("settings.json.corrupt-1")), bytes);
  // The kept entries are written back at once, not at the next change.
  ASSERT_TRUE(Settings::Flush());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Good"), 3);
}

TEST_F(StorageSettings, KeyThatCannotBeWrittenIsRefusedWithoutBlockingTheOthers) {
  LogCapture log;
  // The byte 0xff cannot occur in UTF-8. A string value may hold it, as the round-trip test shows,
  // but a key may not.
  Settings::SetInt("bad \xff key", 1);
  EXPECT_TRUE(log.Contains("UTF-8", LogLevel::Error));
  EXPECT_FALSE(Settings::HasKey("bad \xff key"));
  Settings::SetInt("Level", 4);
  // Would fail if the refused key were still waiting to be written.
  ASSERT_TRUE(Settings::Flush());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 4);
}

TEST_F(StorageSettings, FailedWriteKeepsChangesPendingUntilItSucceeds) {
  Settings::SetInt("Level", 1);
  // A folder in the file's place makes every write fail.
  fs::create_directories(SettingsFile());
  LogCapture log;
  EXPECT_FALSE(Settings::Flush());
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  fs::remove(SettingsFile());
  bool written = false;
  // One try need not be enough after a failure, so up to 200 frames are allowed. The file is
  // checked too, so that a true answer without a write does not end the loop.
  for (int frame = 0; frame < 200 && !written; ++frame) written = Settings::Flush() && fs::exists(SettingsFile());
  EXPECT_TRUE(written);
  EXPECT_LE(log.Count(LogLevel::Error), 3) << "a failing disk is reported, not once per frame";
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 1);
}

// The game loop hands each frame's changes to the writer thread; whatever then reads the
// file, or ends the run, finds them there.
TEST_F(StorageSettings, ChangesHandedToTheWriterAreOnDiskBeforeTheFileIsReadOrTheGameEnds) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"read back", [] { Settings::Reload(); }},
      {"flushed", [] { ASSERT_TRUE(Settings::Flush()); }},
      {"game ended", [] { engine::GameLoop::Shutdown(); }},
  };
  // Counts on across the cases, 20, 40, then 60, so a file left by an earlier case cannot match.
  int value = 0;
  for (const auto& [what, then] : cases) {
    SCOPED_TRACE(what);
    for (int frame = 0; frame < 20; ++frame) {
      Settings::SetInt("Level", ++value);
      Settings::SetString("LastPlayedDateTime", std::string(20000, 'd'));  // keeps each write busy for a while
      ASSERT_TRUE(Settings::FlushInBackground());
    }
    // Nothing waits for the writer before this call, so the call itself has to see the last
    // frame's save onto the disk.
    then();
    // Reads the file directly, not through the store. With exceptions off, torn text gives a
    // discarded value, which fails the is_object check instead of throwing.
    const auto saved = nlohmann::json::parse(ReadRaw(SettingsFile()), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["Level"]["value"], value);
    EXPECT_EQ(Settings::GetInt("Level"), value);
  }
}

TEST_F(StorageSettings, FailedBackgroundWriteIsReportedAndTriedAgainUntilItSucceeds) {
  Settings::SetInt("Level", 1);
  fs::create_directories(SettingsFile());  // every write fails while a folder is in the file's place
  LogCapture log;
  ASSERT_TRUE(Settings::FlushInBackground());  // handed over; the writer finds the folder
  // The hand-over above succeeds before the write is tried; after this wait the failure has
  // happened, and the next flush has to report it.
  engine::SaveWriter::WaitAll();
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(Settings::FlushInBackground()) << "the failure is not taken for a success";
  fs::remove(SettingsFile());
  bool written = false;
  for (int frame = 0; frame < 200 && !written; ++frame) {
    // The answer is ignored because it can tell of an earlier failure. The wait that follows lets
    // this frame's write finish before the file is looked for.
    Settings::FlushInBackground();
    engine::SaveWriter::WaitAll();
    written = fs::exists(SettingsFile());
  }
  EXPECT_TRUE(written);
  EXPECT_LE(log.Count(LogLevel::Error), 3) << "a failing disk is reported, not once per frame";
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("Level"), 1);
}

}  // namespace
