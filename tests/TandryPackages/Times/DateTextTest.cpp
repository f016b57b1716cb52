// Dates as saved text: ISO-8601 with the offset, the older month/day/year form, and OLE dates.
#include <gtest/gtest.h>

#include "TandryPackages/Times/TimesFixture.h"
#include "engine/core/DateText.h"

namespace {

using namespace times_test;

// The text carries the local offset, so it differs by zone while the instant stays the same. The
// zones include a negative offset and one with a half hour.
TEST(DateText, IsoTextNamesTheSameInstantInAnyZone) {
  const engine::TimePoint t = At("2026-12-24T10:00:00Z");
  for (const char* zone : {"UTC", "Europe/Paris", "America/New_York", "Asia/Kolkata"}) {
    SetZone(zone);
    const std::string text = engine::FormatIso8601(t);
    SCOPED_TRACE(std::string(zone) + " " + text);
    EXPECT_EQ(engine::ParseIso8601(text), t);
  }
  SetZone("Europe/Paris");
  EXPECT_EQ(engine::FormatIso8601(t), "2026-12-24T11:00:00+01:00");
  // The zone is set for the whole process and these tests have no fixture to restore it.
  SetZone("UTC");
}

TEST(DateText, IsoParsingAcceptsZonesAndFractionsAndRefusesTheRest) {
  EXPECT_EQ(engine::ParseIso8601("2026-12-24T11:00:00+01:00"), At("2026-12-24T10:00:00Z"));
  // An offset may omit its colon. 05:30 at -04:30 is 10:00 UTC.
  EXPECT_EQ(engine::ParseIso8601("2026-12-24T05:30:00-0430"), At("2026-12-24T10:00:00Z"));
  EXPECT_EQ(engine::ParseIso8601("2026-12-24T10:00:00.250Z"),
            At("2026-12-24T10:00:00Z") + std::chrono::milliseconds(250));
  // Refused in turn: empty text, no zone, a space for the T, 30 February, hour 24, too large an
  // offset, trailing text, another format, and a point without digits.
  for (const char* bad :
       {"", "2026-12-24T10:00:00", "2026-12-24 10:00:00Z", "2026-02-30T10:00:00Z", "2026-12-24T24:00:00Z",
        "2026-12-24T10:00:00+15:00", "2026-12-24T10:00:00Zjunk", "12/24/2026 10:00:00", "2026-12-24T10:00:00.Z"})
    EXPECT_FALSE(engine::ParseIso8601(bad).has_value()) << bad;
}

TEST(DateText, OlderGeneralFormIsReadAsLocalTime) {
  SetZone("Europe/Paris");
  // Month comes first, and Paris is an hour ahead of UTC in December, so 11:00 AM is 10:00Z. 12:00
  // AM is midnight, which falls on the previous day in UTC. Without AM or PM the hour is read on
  // the 24-hour clock.
  EXPECT_EQ(engine::ParseLegacyGeneralDate("12/24/2026 11:00:00 AM"), At("2026-12-24T10:00:00Z"));
  EXPECT_EQ(engine::ParseLegacyGeneralDate("12/24/2026 1:30:00 PM"), At("2026-12-24T12:30:00Z"));
  EXPECT_EQ(engine::ParseLegacyGeneralDate("12/24/2026 12:00:00 AM"), At("2026-12-23T23:00:00Z"));
  EXPECT_EQ(engine::ParseLegacyGeneralDate("12/24/2026 23:15:00"), At("2026-12-24T22:15:00Z"));
  for (const char* bad : {"24/12/2026 11:00:00", "12/24/2026 13:00:00 PM", "12/24/2026", "yesterday"})
    EXPECT_FALSE(engine::ParseLegacyGeneralDate(bad).has_value()) << bad;
  SetZone("UTC");
}

TEST(DateText, OleDatesRoundTripAndRefuseNonsense) {
  const engine::LocalDateTime l{2026, 12, 24, 18, 30, 15};
  const double ole = engine::ToOleDate(l);
  // Whole days count from 30 December 1899 and the fraction is the time of day: 18:30:15 is 66615
  // s of 86400, or 0.77101.
  EXPECT_NEAR(ole, 46380.77101, 1e-5);
  auto back = engine::FromOleDate(ole);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->SameDate(l));
  EXPECT_EQ(back->hour, 18);
  EXPECT_EQ(back->minute, 30);
  // The fraction has no exact binary form, so cutting instead of rounding could give 14.
  EXPECT_EQ(back->second, 15);
  EXPECT_FALSE(engine::FromOleDate(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(engine::FromOleDate(1e12));
}

}  // namespace
