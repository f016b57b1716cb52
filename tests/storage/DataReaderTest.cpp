/*
 * Checks typed reading of JSON fields and files, where a bad value must give a default and an
 * error in the log instead of an exception. The field tests build a reader directly on parsed
 * JSON. The file tests point the global resource root at a temporary folder, write files there and
 * go through ReadDataFile and ForEach. A reader's label and its Ok() state carry the result: the
 * label shows up in each error, and one bad field makes Ok() false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/DataReader.h"

using engine::DataReader;
using engine::LogCapture;
using engine::LogLevel;

namespace {

TEST(DataReader, ReadsEachTypeAndAnAbsentFieldQuietly) {
  const auto j = nlohmann::json::parse(R"({"n": 3, "f": 0.5, "whole": 2, "on": true, "name": "Ash", "ids": [1, 2]})");
  LogCapture log;
  DataReader r("Test.json: r", j);
  EXPECT_EQ(r.Int("n", 0), 3);
  EXPECT_FLOAT_EQ(r.Float("f", 0), 0.5f);
  EXPECT_DOUBLE_EQ(r.Number("whole", 0), 2.0);  // a whole number is a number too
  EXPECT_TRUE(r.Bool("on", false));
  EXPECT_EQ(r.Text("name", ""), "Ash");
  EXPECT_EQ(r.IntArray("ids"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(r.Int("absent", 7), 7);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// Each bad field is logged with where it came from and its name, answers the caller's
// default and never throws.
TEST(DataReader, ABadFieldIsLoggedWithItsPlaceAndAnswersTheDefault) {
  const auto j = nlohmann::json::parse(R"({"text": "45", "neg": -1, "frac": 1.5, "big": 4000000000, "huge": 1e300,
                                           "flag": 1, "name": 7, "nul": null, "ctl": "a\u0001b"})");
  struct Case {
    const char* field;
    char kind;  // i(nt), f(loat), b(ool), s(tring)
  } cases[] = {{"text", 'i'}, {"neg", 'i'},  {"frac", 'i'}, {"big", 'i'}, {"huge", 'f'},
               {"text", 'f'}, {"flag", 'b'}, {"name", 's'}, {"nul", 'i'}, {"ctl", 's'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " as " + c.kind);
    LogCapture log;
    DataReader r("Data/Test.json: list[2]", j);
    switch (c.kind) {
      case 'i': EXPECT_EQ(r.Int(c.field, 11, 0, 1000), 11); break;
      case 'f': EXPECT_EQ(r.Float(c.field, 2.5f), 2.5f); break;
      case 'b': EXPECT_TRUE(r.Bool(c.field, true)); break;
      case 's': EXPECT_EQ(r.Text(c.field, "default"), "default"); break;
    }
    // Needed beside the value checks: for "flag", converting 1 to true would give the same answer
    // as the default.
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(log.Contains("Data/Test.json: list[2]: field \"" + std::string(c.field) + "\"", LogLevel::Error));
  }
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/spindle-data-XXXXXX";
    m_Root = mkdtemp(tmpl);
    m_OldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(m_Root);
  }
  void TearDown() override {
    engine::Resources::SetRoot(m_OldRoot);
    std::filesystem::remove_all(m_Root);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next call reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(m_Root / name) << text; }
  std::filesystem::path m_Root, m_OldRoot;
};

TEST_F(DataFileTest, FilesThatAreNotAJsonObjectGiveNothingAndNameTheFile) {
  Write("broken.json", "{\"a\": ");
  Write("list.json", "[1, 2]");
  for (const char* name : {"broken.json", "list.json", "absent.json"}) {
    LogCapture log;
    EXPECT_FALSE(DataReader::ReadDataFile(name)) << name;
    EXPECT_TRUE(log.Contains(name, LogLevel::Error)) << name;
  }
}

TEST_F(DataFileTest, EachElementOfAListGetsAReaderNamedByItsPlace) {
  Write("d.json", R"({"records": [{"x": 1}, 5, {"x": "two"}], "single": {}})");
  const auto j = DataReader::ReadDataFile("d.json");
  ASSERT_TRUE(j);
  LogCapture log;
  std::vector<std::string> where;
  std::vector<bool> ok;
  // The first argument only labels the messages; the data comes from *j, read above as "d.json".
  DataReader::ForEach("assets/d.json", *j, "records", [&](DataReader& r, const nlohmann::json&) {
    // The result is dropped because only the effect on Ok() matters. Element 1 is the bare number
    // 5: it still gets a callback, but its reader ends up not Ok.
    r.Int("x", 0);
    where.push_back(r.Where());
    ok.push_back(r.Ok());
  });
  EXPECT_EQ(where, (std::vector<std::string>{"assets/d.json: records[0]", "assets/d.json: records[1]",
                                             "assets/d.json: records[2]"}));
  EXPECT_EQ(ok, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(log.Contains("assets/d.json: records[2]: field \"x\"", LogLevel::Error));
  int calls = 0;
  // "single" holds an object, so it is reported and its callback is not run.
  DataReader::ForEach("assets/d.json", *j, "single", [&](DataReader&, const nlohmann::json&) { ++calls; });
  DataReader::ForEach("assets/d.json", *j, "absent", [&](DataReader&, const nlohmann::json&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("assets/d.json: field \"single\" is not a list", LogLevel::Error));
}

}  // namespace
