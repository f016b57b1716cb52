// The remote configuration file: only its shape is checked here; each record's fields are
// the game's to check.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/RemoteConfig.h"
#include "storage/TempDataFolder.h"

namespace {

using engine::RemoteConfig;

TEST(RemoteConfigFile, KeepsNamedRecordsAndLogsTheRestByKey) {
  engine::LogCapture log;
  ASSERT_TRUE(RemoteConfig::LoadText(
      R"({"a": {"type": "SkinServer", "id": 1}, "b": 5, "c": {"id": 2}, "": {"type": "X"}, "d": {"type": "Value"}})",
      "remote.json"));
  // "b" is not an object, "c" has no type and the fourth record has an empty key, so only "a" and
  // "d" remain, in file order.
  ASSERT_EQ(RemoteConfig::Records().size(), 2u);
  EXPECT_EQ(RemoteConfig::Records()[0].key, "a");
  EXPECT_EQ(RemoteConfig::Records()[1].key, "d");
  EXPECT_TRUE(log.Contains("record \"b\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("record \"c\"", engine::LogLevel::Error));
  // The records are static state, so they are cleared to keep them out of later tests.
  RemoteConfig::Clear();
}

TEST(RemoteConfigFile, MissingOrMalformedFileKeepsNoRecord) {
  storage_test::TempDataFolder data;
  const auto file = data.Root() / "remote.json";
  // An array, a cut-off object and a bare null: text that parses but is not an object must fail
  // just like broken JSON.
  for (const char* text : {"[1, 2]", "{\"a\": ", "null"}) {
    storage_test::WriteRaw(file, text);
    // A new capture for each text, so the count of exactly one error is per load.
    engine::LogCapture log;
    EXPECT_FALSE(RemoteConfig::LoadFile(file)) << text;
    EXPECT_TRUE(RemoteConfig::Records().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
  }
  engine::LogCapture log;
  EXPECT_FALSE(RemoteConfig::LoadFile(data.Root() / "absent.json"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  storage_test::WriteRaw(file, R"({"x": {"type": "SkinServer"}})");
  // Only a change of the generation is checked, not its size, so the test does not depend on how
  // it is counted.
  const int before = RemoteConfig::Generation();
  EXPECT_TRUE(RemoteConfig::LoadFile(file));
  EXPECT_EQ(RemoteConfig::Records().size(), 1u);
  EXPECT_NE(RemoteConfig::Generation(), before);
  RemoteConfig::Clear();
}

}  // namespace
