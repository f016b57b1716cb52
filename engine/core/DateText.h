#pragma once
// Dates as text and as local calendar dates. Saved dates are ISO-8601 with their UTC offset
// ("2026-12-24T11:00:00+01:00"), so they mean the same instant whatever the time zone, the
// daylight-saving rule or the language of the device that reads them back.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

// A local calendar date and time of day (the device's time zone).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
};

LocalDateTime ToLocal(TimePoint t);
// The instant of a local date and time; nothing when it does not exist (out of range).
std::optional<TimePoint> FromLocal(const LocalDateTime& local);

// "YYYY-MM-DDTHH:MM:SS[.fff]+HH:MM" in local time with its offset.
std::string FormatIso8601(TimePoint t);
// "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM|+HHMM)". Nothing for any other text, a
// field out of range, or a text without its zone (a bare local time is ambiguous).
std::optional<TimePoint> ParseIso8601(std::string_view text);

// The older saved form: month/day/year and a 24-hour or AM/PM time ("12/24/2026 10:00:00 AM",
// "12/24/2026 10:00:00"), in the reading device's local time. Nothing for any other text.
std::optional<TimePoint> ParseLegacyGeneralDate(std::string_view text);

// OLE Automation dates: days since 30 December 1899 with the time of day in the fraction.
double ToOleDate(const LocalDateTime& local);
// Nothing for a value that is not finite or far outside the calendar.
std::optional<LocalDateTime> FromOleDate(double oleDate);

// Seconds from a to b (negative when b is earlier).
double SecondsBetween(TimePoint a, TimePoint b);

}  // namespace engine
