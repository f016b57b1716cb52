/*
 * Follows record objects through the key store: the table holds them by shared pointer, a save
 * encodes them, and a later load rebuilds each as its registered type. The fixture registers the
 * test types before each test and offers one helper that saves and then drops the table, which
 * separates checks on live objects from checks on reloaded ones. Pointer comparisons tell the two
 * apart, and captured errors show why a read or write was refused.
 */
#include <gtest/gtest.h>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Tech/BinaryRecord.h"
#include "engine/core/Log.h"
#include "storage/TempDataFolder.h"
#include "storage/TestRecords.h"

namespace {

using namespace storage_test;
using engine::LogCapture;
using engine::LogLevel;
using TandryPackages::Tech::BinaryPrefs;
using TandryPackages::Tech::BinaryRecordTypes;

// Searched for in the logged errors character for character, so it has to change together with the
// store's message.
constexpr const char* kNotSerializable = "You're class must be serializable to be saved";
constexpr const char* kMismatch = "The type saved on this key doesn't match.";

class StorageBinaryPrefsRecords : public ::testing::Test {
 protected:
  // Types must be registered before records are set, as the store refuses objects of an
  // unregistered type.
  void SetUp() override { RegisterTestRecords(); }
  // Makes the next read load from the files. ASSERT_TRUE leaves only this helper, so after a
  // failed save the calling test continues, and its reads then meet the objects still in the
  // table.
  static void SaveAndForget() {
    ASSERT_TRUE(BinaryPrefs::ForceSave());
    TempDataFolder::Reset();
  }
  TempDataFolder m_Data;
};

TEST_F(StorageBinaryPrefsRecords, RecordComesBackAsItsOwnTypeWithItsFields) {
  auto skin = std::make_shared<TestSkin>();
  skin->id = -3;
  skin->isCollected = true;
  BinaryPrefs::SetClass("-3", skin);
  auto pack = std::make_shared<TestPack>();
  pack->id = "starter";
  BinaryPrefs::SetClass("pack", pack);
  SaveAndForget();

  auto back = BinaryPrefs::GetClass<TestSkin>("-3");
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, skin) << "rebuilt from the file";
  EXPECT_EQ(back->id, -3);
  EXPECT_TRUE(back->isCollected);
  EXPECT_FALSE(back->isUsed);
  // Asked as its base it is the same derived record.
  auto asItem = BinaryPrefs::GetClass<TestItem>("-3");
  // Equal pointers show that reading through the base type hands out the table's own object, not a
  // base-only copy.
  EXPECT_EQ(asItem, back);
  EXPECT_EQ(BinaryPrefs::GetClass<TestPack>("pack")->id, "starter");

  LogCapture log;
  EXPECT_EQ(BinaryPrefs::GetClass<TestPack>("-3"), nullptr);
  EXPECT_EQ(BinaryPrefs::GetClass<TestSkin>("pack"), nullptr);
  // One error for each of the two wrong reads; the earlier read through the base type is no
  // mismatch.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(kMismatch, LogLevel::Error));
  EXPECT_EQ(BinaryPrefs::GetClass<TestSkin>("-3", std::make_shared<TestSkin>()), back) << "the default plays no part";
}

TEST_F(StorageBinaryPrefsRecords, TableHoldsTheGivenObjectUntilTheSave) {
  auto currency = std::make_shared<TestItem>();
  currency->id = 1;
  BinaryPrefs::SetClass("0", currency);
  // The save encodes the object as it is at that moment, so the file gets 250, not the 1 it held
  // at SetClass.
  currency->id = 250;  // changed by its owner after the write
  EXPECT_EQ(BinaryPrefs::GetClass<TestItem>("0"), currency);
  SaveAndForget();
  EXPECT_EQ(BinaryPrefs::GetClass<TestItem>("0")->id, 250);
}

TEST_F(StorageBinaryPrefsRecords, RecordsThatDoNotQualifyAreRefusedAndTheOldValueStays) {
  auto item = std::make_shared<TestItem>();
  item->id = 1;
  BinaryPrefs::SetClass("slot", item);

  LogCapture log;
  BinaryPrefs::SetClass("slot", std::make_shared<TestPlainData>());
  EXPECT_TRUE(log.Contains(kNotSerializable, LogLevel::Error)) << "not a saved record type";
  log.Clear();
  BinaryPrefs::SetClass("slot", std::make_shared<TestUnregisteredItem>());
  EXPECT_TRUE(log.Contains(kNotSerializable, LogLevel::Error)) << "derived from one but not registered";
  log.Clear();
  // The pointer's type, TestItem, is registered, so a check on the template argument alone would
  // let this object through.
  std::shared_ptr<TestItem> hidden = std::make_shared<TestUnregisteredItem>();
  BinaryPrefs::SetClass("slot", hidden);
  EXPECT_TRUE(log.Contains(kNotSerializable, LogLevel::Error)) << "the object's own type decides, not the pointer's";

  EXPECT_EQ(BinaryPrefs::GetClass<TestItem>("slot"), item);
  EXPECT_EQ(BinaryPrefs::GetClass<TestPlainData>("slot"), nullptr);
  SaveAndForget();
  EXPECT_EQ(BinaryPrefs::GetClass<TestItem>("slot")->id, 1);
  EXPECT_FALSE(BinaryPrefs::HasKey("other", false));
}

TEST_F(StorageBinaryPrefsRecords, EmptyRecordIsKeptAsAnEmptyValue) {
  // The type is spelled out because it cannot be deduced from nullptr.
  BinaryPrefs::SetClass<TestItem>("nothing", nullptr);
  // The first pass reads the table, the second the reloaded file. In both the key exists, yet
  // reading it gives null and logs a mismatch, unlike a key that was never set.
  for (bool fromDisk : {false, true}) {
    if (fromDisk) SaveAndForget();
    LogCapture log;
    EXPECT_TRUE(BinaryPrefs::HasKey("nothing", false));
    EXPECT_EQ(BinaryPrefs::GetClass<TestItem>("nothing"), nullptr);
    EXPECT_TRUE(log.Contains(kMismatch, LogLevel::Error));
  }
}

TEST_F(StorageBinaryPrefsRecords, TwoTypesCannotShareASavedName) {
  // A type that forgets to name itself would take its base's name; it must not be accepted,
  // or its records would come back as the base without their own fields.
  struct Unnamed : TestItem {
    // A field the base does not have, and so the data that would be lost under the base's name.
    int32_t extra = 0;
  };
  LogCapture log;
  EXPECT_FALSE(BinaryRecordTypes::Register(
      typeid(Unnamed), "TestItem", [] { return TandryPackages::Tech::RecordPtr(std::make_shared<Unnamed>()); }));
  EXPECT_TRUE(log.Contains("TestItem", LogLevel::Error));
  EXPECT_FALSE(BinaryRecordTypes::IsRegistered(typeid(Unnamed)));
  BinaryPrefs::RegisterRecordType<TestItem>();  // registering the same type again is harmless
  // Still the one error from the refused type, so the repeated registration logged nothing.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
