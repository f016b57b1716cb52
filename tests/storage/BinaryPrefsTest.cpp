/*
 * Exercises BinaryPrefs, a table of typed values kept in memory and saved as one JSON file per
 * key, together with the file reads of BinaryUtility beneath it. A full save that succeeds drops
 * the table, and the next call that needs it loads the files again; a failed save keeps the
 * values. The tests therefore depend on call order: set, save, perhaps change the files by hand,
 * then read. A scene change leaves the writing to SaveWriter, so the tests look at its files after
 * SaveWriter::WaitAll. TempDataFolder::Reset stands in for a new run of the game on the same
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Tech/BinaryUtility.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveWriter.h"
#include "storage/TempDataFolder.h"
#include "storage/TestRecords.h"

namespace {

using namespace storage_test;
using engine::LogCapture;
using engine::LogLevel;
using TandryPackages::Tech::BinaryPrefs;
using TandryPackages::Tech::BinaryUtility;
namespace fs = std::filesystem;

// Searched for in the captured log, so it has to stay in step with the message BinaryPrefs writes.
constexpr const char* kMismatch = "The type saved on this key doesn't match.";

// gtest builds a new fixture for each test, so every test starts with its own data folder.
class StorageBinaryPrefs : public ::testing::Test {
 protected:
  // A record whose type is not registered cannot be loaded, so this has to come before any test
  // touches one.
  void SetUp() override { RegisterTestRecords(); }
  fs::path KeyFile(const std::string& key) const { return m_Data.File(key + ".tandrysave"); }
  void WriteKeyFile(const std::string& key, const std::string& bytes) const {
    // Nothing may have been saved yet, in which case the folder has to be made before a file can
    // be put in it.
    fs::create_directories(m_Data.Path());
    WriteRaw(KeyFile(key), bytes);
  }
  // Saves through the focus loss, as the running game does.
  static void LoseFocus() { BinaryPrefs::OnFocusChanged(false); }
  // Root() is the temporary directory and Path() the "data" folder inside it, where the key files
  // go.
  TempDataFolder m_Data;
};

// One stored type: how to write it and how to read it back as exactly that type.
struct TypedSlot {
  // Also forms the key: the slot named "int" is stored under "as_int".
  const char* name;
  std::function<void(const std::string&)> write;
  // True when the read gave back the written value; false when it gave the default.
  std::function<bool(const std::string&)> readBack;
};

// Every default differs from the value written, so falling back to it cannot pass for a successful
// read: int writes 7 and falls back to -1. The double 0.1 has no exact float form, so a trip
// through float would change it and fail the comparison.
std::vector<TypedSlot> AllTypes() {
  return {
      {"string", [](const std::string& k) { BinaryPrefs::SetString(k, "v"); },
       [](const std::string& k) { return BinaryPrefs::GetString(k, "default") == "v"; }},
      {"int", [](const std::string& k) { BinaryPrefs::SetInt(k, 7); },
       [](const std::string& k) { return BinaryPrefs::GetInt(k, -1) == 7; }},
      {"bool", [](const std::string& k) { BinaryPrefs::SetBool(k, true); },
       [](const std::string& k) { return BinaryPrefs::GetBool(k, false); }},
      {"float", [](const std::string& k) { BinaryPrefs::SetFloat(k, 2.5f); },
       [](const std::string& k) { return BinaryPrefs::GetFloat(k, -1.0f) == 2.5f; }},
      {"double", [](const std::string& k) { BinaryPrefs::SetDouble(k, 0.1); },
       [](const std::string& k) { return BinaryPrefs::GetDouble(k, -1.0) == 0.1; }},
      {"record",
       [](const std::string& k) {
         auto item = std::make_shared<TestItem>();
         item->id = 12;
         BinaryPrefs::SetClass(k, item);
       },
       [](const std::string& k) {
         // A record read takes no default here; a null pointer is what reports failure.
         auto item = BinaryPrefs::GetClass<TestItem>(k);
         return item && item->id == 12;
       }},
  };
}

TEST_F(StorageBinaryPrefs, ReadsGiveTheValueOnlyForTheExactTypeWritten) {
  const auto types = AllTypes();
  for (const auto& stored : types) stored.write(std::string("as_") + stored.name);
  // A null record still creates the key, but with an empty value that matches none of the types.
  BinaryPrefs::SetClass<TestItem>("as_empty", nullptr);

  // The in-memory pass has to come first, because the second pass saves and thereby drops the
  // table.
  for (bool fromDisk : {false, true}) {
    SCOPED_TRACE(fromDisk ? "read back from the files" : "in memory");
    if (fromDisk) {
      LoseFocus();
      // The hard check asks the disk, which proves the save wrote files before the reads below
      // rely on them.
      ASSERT_TRUE(BinaryPrefs::HasKey("as_int", true));
    }
    // Every stored type is read as every type: of the 36 pairs, the 6 where both names agree give
    // the value, and the other 30 give the default and log a mismatch.
    for (const auto& stored : types) {
      for (const auto& asked : types) {
        // A fresh capture for each pair keeps one pair's error from being counted for the next.
        LogCapture log;
        const bool gotValue = asked.readBack(std::string("as_") + stored.name);
        const bool same = std::string(stored.name) == asked.name;
        EXPECT_EQ(gotValue, same) << stored.name << " read as " << asked.name;
        EXPECT_EQ(log.Contains(kMismatch, LogLevel::Error), !same) << stored.name << " read as " << asked.name;
      }
    }
    for (const auto& asked : types) {
      LogCapture log;
      EXPECT_FALSE(asked.readBack("as_empty")) << asked.name;
      EXPECT_TRUE(log.Contains(kMismatch, LogLevel::Error)) << "an empty value is a mismatch for " << asked.name;
      // Drops the mismatch just logged, so that the count below belongs to the missing key alone.
      log.Clear();
      EXPECT_FALSE(asked.readBack("never_written")) << asked.name;
      EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a missing key is quiet for " << asked.name;
    }
  }
  EXPECT_EQ(BinaryPrefs::GetInt("as_float", 99), 99) << "an int read of a float gives the default, not a cast";
  EXPECT_EQ(BinaryPrefs::GetFloat("as_float", 0.0f), 2.5f) << "the mismatch left the value in place";
}

TEST_F(StorageBinaryPrefs, KeysThatAreNotPlainFileNamesAreRefused) {
  // The explicit length 3 keeps the NUL byte inside the key, where a plain C string would end at
  // "a". The last entry is one byte over the longest key allowed.
  const std::vector<std::string> refused = {"",
                                            ".",
                                            "..",
                                            "../escape",
                                            "a/b",
                                            "/root",
                                            "a\\b",
                                            "..\\escape",
                                            std::string("a\0b", 3),
                                            std::string(BinaryUtility::c_MAX_KEY_BYTES + 1, 'k')};
  // A valid key among the refused ones shows that they neither block the save nor add files to it.
  BinaryPrefs::SetInt("kept", 1);
  for (const std::string& key : refused) {
    SCOPED_TRACE(BinaryUtility::Describe(key));
    LogCapture log;
    BinaryPrefs::SetInt(key, 5);
    BinaryPrefs::SetClass(key, std::make_shared<TestItem>());
    EXPECT_EQ(BinaryPrefs::GetInt(key, -1), -1);
    EXPECT_EQ(BinaryPrefs::GetClass<TestItem>(key), nullptr);
    EXPECT_FALSE(BinaryPrefs::HasKey(key, false));
    EXPECT_FALSE(BinaryPrefs::HasKey(key, true));
    BinaryPrefs::DeleteKey(key);
    // Two sets, two gets, two HasKey calls and one delete make the 7 errors, so a call that
    // refuses silently or reports twice fails here.
    EXPECT_EQ(log.Count(LogLevel::Error), 7) << "each refused call says so";
    EXPECT_TRUE(log.Contains("not a plain file name", LogLevel::Error));
  }
  ASSERT_TRUE(BinaryPrefs::ForceSave());
  EXPECT_EQ(FileNames(m_Data.Path()), std::vector<std::string>{"kept.tandrysave"});
  EXPECT_EQ(FileNames(m_Data.Root()), std::vector<std::string>{"data"}) << "nothing was written outside the folder";
}

TEST_F(StorageBinaryPrefs, UnusualButPlainKeysRoundTrip) {
  // Keys that contain the extension, dots, or are as long as allowed: each must come back
  // under the key it was saved with, also from a folder whose own name has the extension.
  const std::vector<std::string> keys = {"x.tandrysave", "a.tandrysave.b",
                                         "...",          "a..b",
                                         ".hidden",      "-12",
                                         "caf\xc3\xa9",  std::string(BinaryUtility::c_MAX_KEY_BYTES, 'k')};
  // The folder is switched before the reset, so the store starts afresh on the new one.
  engine::DataFolder::Set(m_Data.Root() / "odd.tandrysave");
  TempDataFolder::Reset();
  // Each key stores its own index, so two keys mixed up on the way to disk or back would show as a
  // wrong number.
  for (size_t i = 0; i < keys.size(); ++i) BinaryPrefs::SetInt(keys[i], static_cast<int32_t>(i));
  ASSERT_TRUE(BinaryPrefs::ForceSave());
  TempDataFolder::Reset();
  LogCapture log;
  // Asking for the table loads it, so its size counts the files taken as keys. "x.tandrysave" is
  // stored as "x.tandrysave.tandrysave", and just the last extension may be cut off again.
  EXPECT_EQ(BinaryPrefs::DataToSave().Size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(BinaryPrefs::GetInt(keys[i], -1), static_cast<int32_t>(i)) << keys[i];
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StorageBinaryPrefs, HardCheckSeesOnlyWhatASaveHasWritten) {
  BinaryPrefs::SetInt("TimeManager_SessionCount", 1);
  // With false the table answers, which includes values not saved yet; with true the answer is
  // about what has been saved.
  EXPECT_TRUE(BinaryPrefs::HasKey("TimeManager_SessionCount", false));
  EXPECT_FALSE(BinaryPrefs::HasKey("TimeManager_SessionCount", true));
  BinaryPrefs::OnFocusChanged(true);
  EXPECT_FALSE(BinaryPrefs::HasKey("TimeManager_SessionCount", true)) << "gaining focus saves nothing";
  LoseFocus();
  EXPECT_TRUE(BinaryPrefs::HasKey("TimeManager_SessionCount", true));
  EXPECT_TRUE(BinaryPrefs::HasKey("TimeManager_SessionCount", false));
}

TEST_F(StorageBinaryPrefs, AfterASaveReadsComeFromTheFiles) {
  BinaryPrefs::SetInt("coins", 1);
  LoseFocus();
  // The save dropped the table, so this edit is what the next read picks up.
  WriteKeyFile("coins", R"({"type":"int","value":5})");
  EXPECT_EQ(BinaryPrefs::GetInt("coins"), 5) << "the table was dropped and read again";
  WriteKeyFile("coins", R"({"type":"int","value":6})");
  // The read above loaded the table again, so the 6 on disk goes unnoticed, and the save below
  // writes 2 over it.
  EXPECT_EQ(BinaryPrefs::GetInt("coins"), 5) << "until the next save the table answers";
  BinaryPrefs::SetInt("coins", 2);
  LoseFocus();
  EXPECT_EQ(BinaryPrefs::GetInt("coins"), 2);
}

TEST_F(StorageBinaryPrefs, DeleteAllEmptiesTheStoreAndLaterWritesStillSave) {
  BinaryPrefs::SetInt("a", 1);
  BinaryPrefs::SetString("b", "two");
  LoseFocus();
  WriteRaw(m_Data.File("notes.txt"), "not a key file");
  // This name contains the extension but does not end in it, so DeleteAll has to leave it alone,
  // like the text file.
  WriteRaw(m_Data.File("old.tandrysave.corrupt-1"), "kept for inspection");
  LogCapture log;
  BinaryPrefs::DeleteAll();
  EXPECT_TRUE(log.Contains("Binary Prefs deleted", LogLevel::Info));
  EXPECT_EQ(FileNames(m_Data.Path()), (std::vector<std::string>{"notes.txt", "old.tandrysave.corrupt-1"}));
  EXPECT_FALSE(BinaryPrefs::HasKey("a", false));

  // The table stays loaded and empty: a key file appearing now is not read in.
  WriteKeyFile("late", R"({"type":"int","value":1})");
  EXPECT_FALSE(BinaryPrefs::HasKey("late", false));

  BinaryPrefs::SetInt("c", 3);
  // This save drops the table, so the value of "c" below is read from its new file.
  LoseFocus();
  EXPECT_TRUE(BinaryPrefs::HasKey("c", true));
  EXPECT_EQ(BinaryPrefs::GetInt("c"), 3);
}

TEST_F(StorageBinaryPrefs, DeleteKeyRemovesFileAndEntry) {
  BinaryPrefs::SetInt("a", 1);
  BinaryPrefs::SetInt("b", 2);
  LoseFocus();
  BinaryPrefs::DeleteKey("a");  // table not loaded yet
  EXPECT_FALSE(BinaryPrefs::HasKey("a", true));
  EXPECT_FALSE(BinaryPrefs::HasKey("a", false));
  BinaryPrefs::SetInt("c", 3);
  BinaryPrefs::DeleteKey("c");  // only in the table
  BinaryPrefs::DeleteKey("b");  // in both
  EXPECT_FALSE(BinaryPrefs::HasKey("b", false));
  EXPECT_FALSE(BinaryPrefs::HasKey("c", false));
  // An entry left behind in the table would be written out by this save and bring its file back.
  LoseFocus();
  EXPECT_EQ(FileNames(m_Data.Path()), std::vector<std::string>{});
}

// A save of what the file already holds leaves that very file in place (a replacement would
// be a new file); other bytes on disk, other values and a missing file are written.
TEST_F(StorageBinaryPrefs, SavingWhatTheFileHoldsLeavesItInPlace) {
  const fs::path file = KeyFile("coins");
  // The inode number identifies the file itself rather than its contents, so it changes when a new
  // file takes the old one's place. A missing file gives 0, so writing it again counts as a
  // replacement.
  auto fileId = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  struct Case {
    const char* what;
    std::function<void()> before;
    int value;
    bool replaced;
  };
  // The cases run in order on one file, each starting from what the last one left: 4 is on disk at
  // first, 5 replaces it, and the later cases save 5 again over a changed, a missing and finally
  // an untouched file.
  const Case cases[] = {
      {"the same value again", [] {}, 4, false},
      {"another value", [] {}, 5, true},
      {"the same value, the file changed on disk since", [&] { WriteKeyFile("coins", R"({"type":"int","value":9})"); },
       5, true},
      {"the same value, the file removed since", [&] { fs::remove(file); }, 5, true},
      {"the same value once more", [] {}, 5, false},
  };
  BinaryPrefs::SetInt("coins", 4);
  ASSERT_TRUE(BinaryPrefs::SaveKey("coins"));
  for (const Case& c : cases) {
    c.before();
    // Taken after the case's own step, since that step may itself rewrite or remove the file and
    // must not count as the save's doing.
    const ino_t before = fileId();
    BinaryPrefs::SetInt("coins", c.value);
    EXPECT_TRUE(BinaryPrefs::SaveKey("coins")) << c.what;
    EXPECT_EQ(fileId() != before, c.replaced) << c.what;
    EXPECT_NE(ReadRaw(file).find("\"value\":" + std::to_string(c.value)), std::string::npos) << c.what;
  }
}

TEST_F(StorageBinaryPrefs, SaveFailureStopsThereAndKeepsTheTable) {
  BinaryPrefs::SetInt("first", 1);
  // Placed between two good entries: the save goes through the table in insertion order, so the
  // failure here separates what reaches the disk from what does not.
  BinaryPrefs::SetClass("broken", std::make_shared<TestFailingRecord>());
  BinaryPrefs::SetInt("last", 3);
  BinaryPrefs::SetInt("first", 10);  // a rewrite keeps the key's place in the order
  LogCapture log;
  EXPECT_FALSE(BinaryPrefs::ForceSave());
  EXPECT_TRUE(log.Contains("Failed to serialize. Reason : ", LogLevel::Error));
  EXPECT_TRUE(log.Contains("field cannot be encoded", LogLevel::Error));
  EXPECT_TRUE(BinaryPrefs::HasKey("first", true)) << "entries before the failure are on disk";
  EXPECT_FALSE(BinaryPrefs::HasKey("last", true)) << "entries after it are not";
  EXPECT_TRUE(BinaryPrefs::HasKey("last", false)) << "the table was not dropped";
  EXPECT_EQ(BinaryPrefs::GetInt("last"), 3);

  // Replacing the record that cannot be encoded is enough for the whole table to save again.
  BinaryPrefs::SetInt("broken", 2);
  EXPECT_TRUE(BinaryPrefs::ForceSave());
  // Forgets the table, so the three values below have to come from the files.
  TempDataFolder::Reset();
  EXPECT_EQ(BinaryPrefs::GetInt("first"), 10);
  EXPECT_EQ(BinaryPrefs::GetInt("broken"), 2);
  EXPECT_EQ(BinaryPrefs::GetInt("last"), 3);
}

TEST_F(StorageBinaryPrefs, UnreadableFilesAreLeftOutAndKeptAside) {
  // Some of these are valid JSON with an unusable value: 4294967296 is 2^32 and does not fit a
  // 32-bit int, 1e300 is beyond the largest float, and "abc" has an odd number of hex digits where
  // each byte needs two.
  const std::vector<std::pair<const char*, std::string>> broken = {
      {"empty file", ""},
      {"not JSON", "\x01\x02garbage"},
      {"cut short", R"({"type":"int","val)"},
      {"no type", R"({"value":3})"},
      {"unknown type", R"({"type":"vector3","value":[1,2,3]})"},
      {"int too large", R"({"type":"int","value":4294967296})"},
      {"int as text", R"({"type":"int","value":"3"})"},
      {"bool as number", R"({"type":"bool","value":1})"},
      {"float out of range", R"({"type":"float","value":1e300})"},
      {"bad hex text", R"({"type":"string","hex":"abc"})"},
      {"record missing a field", R"({"type":"record","record":"TestSkin","value":{"id":1}})"},
  };
  for (const auto& [what, bytes] : broken) {
    SCOPED_TRACE(what);
    // The previous case left a loaded table behind; without this reset the files written next
    // would not be read.
    TempDataFolder::Reset();
    WriteKeyFile("bad", bytes);
    WriteKeyFile("good", R"({"type":"int","value":4})");
    LogCapture log;
    // This first read loads the whole folder, so it also meets the bad file, which must not keep
    // the good one from loading.
    EXPECT_EQ(BinaryPrefs::GetInt("good"), 4);
    EXPECT_FALSE(BinaryPrefs::HasKey("bad", false));
    EXPECT_TRUE(log.Contains("Failed to deserialize. Reason : ", LogLevel::Error));
    // The file is moved aside under a new name with its bytes unchanged, and its key then counts
    // as missing.
    EXPECT_EQ(ReadRaw(m_Data.File("bad.tandrysave.corrupt-1")), bytes);
    EXPECT_FALSE(fs::exists(KeyFile("bad")));
    // A new value for the key is saved beside the kept copy, not over it.
    BinaryPrefs::SetInt("bad", 5);
    ASSERT_TRUE(BinaryPrefs::ForceSave());
    EXPECT_EQ(BinaryPrefs::GetInt("bad"), 5);
    EXPECT_EQ(ReadRaw(m_Data.File("bad.tandrysave.corrupt-1")), bytes);
    // Frees the name, so the next case's copy can be expected under the same number.
    fs::remove(m_Data.File("bad.tandrysave.corrupt-1"));
  }
}

TEST_F(StorageBinaryPrefs, RecordOfAnUnknownTypeIsLeftInPlace) {
  const std::string bytes = R"({"type":"record","record":"NotRegisteredHere","value":{"id":1}})";
  WriteKeyFile("future", bytes);
  LogCapture log;
  // Even this soft check loads the table, which is when the record's type turns out to be unknown.
  EXPECT_FALSE(BinaryPrefs::HasKey("future", false));
  EXPECT_TRUE(log.Contains("Failed to deserialize. Reason : ", LogLevel::Error));
  EXPECT_TRUE(log.Contains("NotRegisteredHere", LogLevel::Error));
  // Moving it would lose the key for a program that does register the type; an unknown value type
  // such as "vector3" is set aside instead.
  EXPECT_EQ(ReadRaw(KeyFile("future")), bytes) << "a well-formed file is not moved aside";
}

TEST_F(StorageBinaryPrefs, FileReadsOfMissingKeysAreReported) {
  LogCapture log;
  // Reading the file directly reports a missing key as an error, whereas the typed getters give
  // their default quietly.
  EXPECT_FALSE(BinaryUtility::BinaryProcessGet("nowhere").has_value());
  EXPECT_TRUE(log.Contains("You're trying to load data from a not exiting file", LogLevel::Error));
}

TEST_F(StorageBinaryPrefs, TableKeepsInsertionOrderAndLoadsInNameOrder) {
  for (const char* key : {"zeta", "alpha", "mid"}) BinaryPrefs::SetInt(key, 1);
  BinaryPrefs::SetInt("alpha", 2);
  // Rewriting "alpha" kept its place, but deleting a key gives its place up: "zeta" was first and
  // goes to the end when it is set again.
  BinaryPrefs::DeleteKey("zeta");
  BinaryPrefs::SetInt("zeta", 3);
  std::vector<std::string> order;
  for (const auto& [key, value] : BinaryPrefs::DataToSave()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"alpha", "mid", "zeta"}));
  ASSERT_TRUE(BinaryPrefs::ForceSave());
  BinaryPrefs::SetInt("beta", 1);  // reloads, then adds at the end
  order.clear();
  for (const auto& [key, value] : BinaryPrefs::DataToSave()) order.push_back(key);
  // Sorting after the add would have put "beta" second; it comes last because the three loaded
  // keys were already in the table.
  EXPECT_EQ(order, (std::vector<std::string>{"alpha", "mid", "zeta", "beta"}));
}

// A scene change hands the table to the save writer and drops it; the next scene finds the
// values whether or not their files are written yet, and nothing it does is undone by a save
// still on its way.
TEST_F(StorageBinaryPrefs, ASceneChangeSaveIsSeenByWhatTheNextSceneDoes) {
  struct Case {
    const char* what;
    // What the next scene does, run while the save may still be writing.
    std::function<void(const std::vector<std::string>& keys)> next;
    bool keptOnDisk;
  };
  const Case cases[] = {
      {"reads the values",
       [](const std::vector<std::string>& keys) {
         for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(BinaryPrefs::GetInt(keys[i], -1), int(i)) << keys[i];
       },
       true},
      {"checks the files",
       [](const std::vector<std::string>& keys) {
         // The hard check has to count a file that is still waiting to be written, since nothing
         // has waited for the writer yet.
         for (const auto& key : keys) EXPECT_TRUE(BinaryPrefs::HasKey(key, true)) << key;
       },
       true},
      {"deletes them one by one",
       [](const std::vector<std::string>& keys) {
         // A write still queued for a deleted key must not create its file afterwards.
         for (const auto& key : keys) BinaryPrefs::DeleteKey(key);
       },
       false},
      {"deletes them all", [](const std::vector<std::string>&) { BinaryPrefs::DeleteAll(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    // Enough files that the last ones are still waiting when the next scene starts.
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
      // The first five letters of the case keep its keys apart from files earlier cases left. Both
      // delete cases get "delet", which works because the first has to leave none of those keys
      // behind.
      keys.push_back(std::string(c.what).substr(0, 5) + std::to_string(i));
      BinaryPrefs::SetInt(keys.back(), i);
    }
    BinaryPrefs::OnSceneUnloading();
    // Runs before WaitAll on purpose, so that it overlaps with the pending writes; waiting first
    // would leave nothing to test.
    c.next(keys);
    engine::SaveWriter::WaitAll();
    // The files are checked after the writer is done, when a late write could no longer bring a
    // deleted one back.
    for (const auto& key : keys) EXPECT_EQ(fs::exists(KeyFile(key)), c.keptOnDisk) << key;
    TempDataFolder::Reset();  // a new run reads the files
    for (size_t i = 0; i < keys.size(); ++i)
      EXPECT_EQ(BinaryPrefs::GetInt(keys[i], -1), c.keptOnDisk ? int(i) : -1) << keys[i];
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST_F(StorageBinaryPrefs, AFailedSceneChangeSaveIsLoggedKeptAndWrittenAtTheNextSave) {
  BinaryPrefs::SetInt("coins", 1);
  BinaryPrefs::SetInt("gems", 2);
  ASSERT_TRUE(BinaryPrefs::ForceSave());
  // Setting the value loads the table while both files can still be read. A load that met the
  // folder created below would stop the store from saving at all.
  BinaryPrefs::SetInt("coins", 5);
  fs::remove(KeyFile("coins"));
  fs::create_directory(KeyFile("coins"));  // a folder in the file's place: its write fails
  LogCapture log;
  BinaryPrefs::OnSceneUnloading();
  // The scene change itself returns no result, so the failure can be looked for in the log once
  // the writer has finished.
  engine::SaveWriter::WaitAll();
  EXPECT_TRUE(log.Contains("Failed to serialize. Reason : \"coins\"", LogLevel::Error));
  // The disk has no readable "coins" now, so the 5 can only come from what was kept in memory.
  EXPECT_EQ(BinaryPrefs::GetInt("coins", -1), 5) << "the value is not lost with the failed write";
  EXPECT_EQ(BinaryPrefs::GetInt("gems", -1), 2);

  fs::remove(KeyFile("coins"));
  // "coins" is deliberately not set again: if its 5 reaches the disk, it is because the failed
  // write was remembered.
  BinaryPrefs::SetInt("gems", 3);
  BinaryPrefs::OnSceneUnloading();
  engine::SaveWriter::WaitAll();
  // Starts over from the files, so a value that was merely still in memory cannot pass.
  TempDataFolder::Reset();
  EXPECT_EQ(BinaryPrefs::GetInt("coins", -1), 5) << "written again by the next save";
  EXPECT_EQ(BinaryPrefs::GetInt("gems", -1), 3);
}

}  // namespace
