/*
 * Converts instants to and from local calendar fields, ISO-8601 text, an older slash-separated
 * text form and OLE day counts. Local fields go through the C library, which applies the process's
 * time zone; ISO parsing and OLE dates use plain day arithmetic, so the zone does not touch them.
 * Both parsers move one position through the text with small readers, and give up at the first
 * that fails. The legacy parser ends in FromLocal, which checks the ranges for it.
 */
#include "engine/core/DateText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using Seconds = std::chrono::seconds;

// Days since 1970-01-01 of a proleptic Gregorian date (and back), valid for any int year.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts a leap day at its very end. 2024-02-29 becomes year
  // 2023, day 365 counted from 0, and the result is 19782.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1 and year 399 within it, so the unsigned
  // values below never start from a negative one.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 145999
  // and gives year 399; divided directly it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so they get one added back. This
  // needs the month worked out above.
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table; ValidDate tests it before calling here.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
bool ValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}
bool ValidTime(int h, int mi, int s) { return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59; }

// Reads exactly `count` digits.
bool Digits(std::string_view text, size_t& pos, int count, int& out) {
  // Checking the length first keeps the loop inside the text. On failure the position and the
  // output may already have changed, so callers must abandon the parse.
  if (pos + static_cast<size_t>(count) > text.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos++];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Reads one to `max` digits.
bool SomeDigits(std::string_view text, size_t& pos, int max, int& out) {
  const size_t start = pos;
  out = 0;
  // Stops after `max` digits and leaves the rest for the next reader: "123/" with a maximum of 2
  // reads 12, then the search for '/' fails on the 3.
  while (pos < text.size() && pos - start < static_cast<size_t>(max) && text[pos] >= '0' && text[pos] <= '9')
    out = out * 10 + (text[pos++] - '0');
  return pos > start;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

TimePoint FromUtcFields(int y, int m, int d, int h, int mi, int s) {
  const int64_t days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  return TimePoint(Seconds(days * 86400 + h * 3600 + mi * 60 + s));
}

constexpr int64_t kOleEpochDays = -25569;  // 1899-12-30 counted from 1970-01-01

}  // namespace

LocalDateTime ToLocal(TimePoint t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<TimePoint> FromLocal(const LocalDateTime& l) {
  // Checked here because mktime would accept 30 February and quietly roll it into March.
  if (!ValidDate(l.year, l.month, l.day) || !ValidTime(l.hour, l.minute, l.second)) return std::nullopt;
  std::tm tm{};
  tm.tm_year = l.year - 1900;
  tm.tm_mon = l.month - 1;
  tm.tm_mday = l.day;
  tm.tm_hour = l.hour;
  tm.tm_min = l.minute;
  tm.tm_sec = l.second;
  tm.tm_isdst = -1;  // let the zone rules decide
  const std::time_t secs = std::mktime(&tm);
  if (secs == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(secs);
}

std::string FormatIso8601(TimePoint t) {
  // Rounding down keeps the milliseconds from 0 to 999 before 1970 as well: a quarter second
  // before the epoch is second -1 plus 750 ms.
  const auto whole = std::chrono::floor<Seconds>(t);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(t - whole).count();
  const std::time_t secs = std::chrono::system_clock::to_time_t(whole);
  std::tm tm{};
  localtime_r(&secs, &tm);
  const long offset = tm.tm_gmtoff;
  // The sign is printed on its own, so hours and minutes come from the absolute value: -12600
  // seconds gives "-03:30".
  const long absOffset = offset < 0 ? -offset : offset;
  char buf[64];
  if (millis != 0)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis), offset < 0 ? '-' : '+',
                  absOffset / 3600, (absOffset % 3600) / 60);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', absOffset / 3600,
                  (absOffset % 3600) / 60);
  return buf;
}

std::optional<TimePoint> ParseIso8601(std::string_view text) {
  size_t p = 0;
  int y, m, d, h, mi, s;
  if (!Digits(text, p, 4, y) || !Expect(text, p, '-') || !Digits(text, p, 2, m) || !Expect(text, p, '-') ||
      !Digits(text, p, 2, d) || !Expect(text, p, 'T') || !Digits(text, p, 2, h) || !Expect(text, p, ':') ||
      !Digits(text, p, 2, mi) || !Expect(text, p, ':') || !Digits(text, p, 2, s))
    return std::nullopt;
  if (!ValidDate(y, m, d) || !ValidTime(h, mi, s)) return std::nullopt;
  int64_t nanos = 0;
  if (p < text.size() && text[p] == '.') {
    ++p;
    int count = 0;
    // Nanoseconds the next digit is worth: ".25" adds 200000000 and 50000000. Digits past the
    // ninth are read over but add nothing.
    int64_t scale = 100000000;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
      if (count < 9) nanos += (text[p] - '0') * scale;
      scale /= 10;
      ++count;
      ++p;
    }
    if (count == 0) return std::nullopt;
  }
  // Text that ends here has no zone. The test also keeps the reads of text[p] below within bounds.
  if (p >= text.size()) return std::nullopt;
  int offsetSeconds = 0;
  if (text[p] == 'Z') {
    ++p;
  } else if (text[p] == '+' || text[p] == '-') {
    const int sign = text[p++] == '-' ? -1 : 1;
    int oh, om;
    if (!Digits(text, p, 2, oh)) return std::nullopt;
    if (p < text.size() && text[p] == ':') ++p;
    if (!Digits(text, p, 2, om) || oh > 14 || om > 59) return std::nullopt;
    offsetSeconds = sign * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  if (p != text.size()) return std::nullopt;
  // The fields are read as if they were UTC, then the offset is taken off: 11:00 at +01:00 is
  // 10:00 UTC.
  const TimePoint utc = FromUtcFields(y, m, d, h, mi, s) - Seconds(offsetSeconds);
  return utc + std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nanos));
}

std::optional<TimePoint> ParseLegacyGeneralDate(std::string_view text) {
  size_t p = 0;
  LocalDateTime l;
  if (!SomeDigits(text, p, 2, l.month) || !Expect(text, p, '/') || !SomeDigits(text, p, 2, l.day) ||
      !Expect(text, p, '/') || !Digits(text, p, 4, l.year) || !Expect(text, p, ' ') ||
      !SomeDigits(text, p, 2, l.hour) || !Expect(text, p, ':') || !Digits(text, p, 2, l.minute) ||
      !Expect(text, p, ':') || !Digits(text, p, 2, l.second))
    return std::nullopt;
  if (p < text.size()) {
    // After the space exactly two characters must remain, which also makes the two reads below
    // valid.
    if (!Expect(text, p, ' ') || p + 2 != text.size()) return std::nullopt;
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text[p])));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
    if ((a != 'A' && a != 'P') || b != 'M' || l.hour < 1 || l.hour > 12) return std::nullopt;
    // Twelve wraps to zero before the afternoon is added: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
    l.hour = l.hour % 12 + (a == 'P' ? 12 : 0);
  }
  return FromLocal(l);
}

// The fields are not checked, so the caller must pass a real date. Noon on 1970-01-01 gives
// 25569.5.
double ToOleDate(const LocalDateTime& l) {
  const int64_t days =
      DaysFromCivil(l.year, static_cast<unsigned>(l.month), static_cast<unsigned>(l.day)) - kOleEpochDays;
  return static_cast<double>(days) + (l.hour * 3600 + l.minute * 60 + l.second) / 86400.0;
}

std::optional<LocalDateTime> FromOleDate(double ole) {
  // The range the format allows: years 100 to 9999.
  if (!std::isfinite(ole) || ole < -657434.0 || ole >= 2958466.0) return std::nullopt;
  const double whole = std::floor(ole);
  LocalDateTime l;
  CivilFromDays(static_cast<int64_t>(whole) + kOleEpochDays, l.year, l.month, l.day);
  // Rounded, because most times have no exact binary fraction and truncating could lose a second.
  int secs = static_cast<int>(std::lround((ole - whole) * 86400.0));
  // A fraction such as 0.999999 rounds up to 86400, which would read as hour 24, so it is held at
  // 23:59:59 of the same day.
  if (secs >= 86400) secs = 86399;
  l.hour = secs / 3600;
  l.minute = secs / 60 % 60;
  l.second = secs % 60;
  return l;
}

double SecondsBetween(TimePoint a, TimePoint b) { return std::chrono::duration<double>(b - a).count(); }

}  // namespace engine
