// Days and sessions counted at each scene load, what counts as a new installation, and the
// countdown text.
#include <gtest/gtest.h>

#include <filesystem>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Times/TimesFixture.h"
#include "engine/core/Log.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace times_test;
using TandryPackages::Tech::BinaryPrefs;

class DayTracking : public TimesFixture {};

struct Counts {
  int day, session, daily;
};
// Copies the numbers out, so a result stays usable after the next load replaces the manager.
Counts Read(const TimeManager& tm) { return {tm.DayCount(), tm.SessionCount(), tm.DailySessionCount()}; }

TEST_F(DayTracking, FirstLoadOfAnInstallationCountsOneOfEach) {
  TimeManager& tm = LoadScene();
  EXPECT_TRUE(tm.IsFreshInstallation());
  const Counts c = Read(tm);
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.session, 1);
  EXPECT_EQ(c.daily, 1);
}

TEST_F(DayTracking, SameDayAddsSessionsAndMidnightAddsADay) {
  // One minute before midnight, so both loads fall on the 24th. Days follow the calendar date, not
  // 24 hours gone by: two minutes later the day count rises and the daily count starts again at 1,
  // while the session total runs on to 3.
  engine::WallClock::SetFixed(At("2026-12-24T23:59:00Z"));
  LoadScene();
  TimeManager& second = LoadScene();
  EXPECT_FALSE(second.IsFreshInstallation());
  Counts c = Read(second);
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.session, 2);
  EXPECT_EQ(c.daily, 2);
  // Two minutes later is another calendar day.
  engine::WallClock::SetFixed(At("2026-12-25T00:01:00Z"));
  c = Read(LoadScene());
  EXPECT_EQ(c.day, 2);
  EXPECT_EQ(c.session, 3);
  EXPECT_EQ(c.daily, 1);
}

TEST_F(DayTracking, CountsSurviveARunOfTheGame) {
  LoadScene();
  // The counts must be on disk before the stores are reset, or the second run would have nothing
  // to read.
  ASSERT_TRUE(BinaryPrefs::ForceSave());
  storage_test::TempDataFolder::Reset();  // a new run reads the files again
  TimeManager& tm = LoadScene();
  EXPECT_FALSE(tm.IsFreshInstallation());
  EXPECT_EQ(tm.SessionCount(), 2);
}

// A session count that cannot be read is an error, never a new installation: the money
// would otherwise go back to its starting amount.
TEST_F(DayTracking, UnreadableSessionCountIsNotANewInstallation) {
  struct Case {
    const char* name;
    const char* bytes;  // the session count's file
  };
  // Three ways to be unreadable: JSON cut short, an empty file, and sound JSON holding another
  // type.
  const Case cases[] = {
      {"corrupt", "{\"type\":\"int\",\"value\":"},
      {"truncated", ""},
      {"wrong type", "{\"type\":\"string\",\"value\":\"seven\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storage_test::TempDataFolder data;
    std::filesystem::create_directories(data.Path());
    // Written before the scene loads, because the manager counts the session during the load.
    storage_test::WriteRaw(data.File("TimeManager_SessionCount.tandrysave"), c.bytes);
    storage_test::WriteRaw(data.File("12345.tandrysave"), "{\"type\":\"int\",\"value\":3}");
    engine::LogCapture log;
    TimeManager& tm = LoadScene();
    EXPECT_FALSE(tm.IsFreshInstallation());
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(BinaryPrefs::GetInt("12345", 0), 3);  // the other record is untouched
  }
}

TEST_F(DayTracking, OnlyTheSessionCountSetAsideStillIsNotANewInstallation) {
  std::filesystem::create_directories(m_Data.Path());
  // The broken file is the only one in the folder, so the answer cannot rest on finding other
  // saved records.
  storage_test::WriteRaw(m_Data.File("TimeManager_SessionCount.tandrysave"), "garbage");
  engine::LogCapture log;
  EXPECT_FALSE(LoadScene().IsFreshInstallation());
}

TEST_F(DayTracking, UnreadableLastDayCountsAsANewDay) {
  // Infinity is no date. The manager reports it and treats the day as a new one, so 4 days become
  // 5, and 9 sessions become 10 as usual.
  BinaryPrefs::SetDouble(TimeManager::LastDayKey, std::numeric_limits<double>::infinity());
  BinaryPrefs::SetInt(TimeManager::DayCountKey, 4);
  BinaryPrefs::SetInt(TimeManager::SessionCountKey, 9);
  engine::LogCapture log;
  const Counts c = Read(LoadScene());
  EXPECT_EQ(c.day, 5);
  EXPECT_EQ(c.session, 10);
  EXPECT_TRUE(log.Contains("TimeManager_LastDay", engine::LogLevel::Error));
}

TEST(CountdownText, ShortFormsWithTheDefaultSuffixes) {
  TimeManager tm;
  const engine::TimePoint t0 = At("2026-12-24T10:00:00Z");
  auto text = [&](double seconds) {
    // The cast goes through double seconds to the clock's own unit, so that 1.5 s and 0.2 s keep
    // their fractions.
    return tm.GetCountdownDisplayValue(
        t0, t0 + std::chrono::duration_cast<engine::TimePoint::duration>(std::chrono::duration<double>(seconds)));
  };
  struct Case {
    double seconds;
    const char* expected;
  };
  // A larger unit starts only above its limit: 86400 s is still 24h, and 86430 s is over a day and
  // rounds up to 2days. Minutes and hours round up as well, so 61 s is 2m. Seconds are cut, so 1.5
  // gives 1s, and from 1 s down the text is empty.
  const Case cases[] = {{86400, "24h"}, {86430, "2days"}, {5400, "2h"}, {3600, "60m"}, {61, "2m"},
                        {60, "60s"},    {1.5, "1s"},      {1.0, ""},    {0.2, ""},     {-30, ""}};
  for (const Case& c : cases) EXPECT_EQ(text(c.seconds), c.expected) << c.seconds << " s";
}

TEST(Intervals, NeverNegative) {
  const engine::TimePoint a = At("2026-12-24T10:00:00Z"), b = At("2026-12-24T11:00:00Z");
  EXPECT_DOUBLE_EQ(TimeManager::GetIntervalSeconds(a, b), 3600.0);
  // The end lies before the start, which gives 0 and not -3600.
  EXPECT_DOUBLE_EQ(TimeManager::GetIntervalSeconds(b, a), 0.0);
  EXPECT_TRUE(TimeManager::IsDelayExpired(b, a));
  // The current time comes first and the end second. Reaching the end exactly counts as expired.
  EXPECT_TRUE(TimeManager::IsDelayExpired(a, a));
  EXPECT_FALSE(TimeManager::IsDelayExpired(a, b));
}

}  // namespace
