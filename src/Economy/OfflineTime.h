#pragma once
// When the game was last left, saved as "LastPlayedDateTime": written at quit as ISO-8601
// with its UTC offset, so the time away is the same span whatever the zone or the
// daylight-saving rule; the older month/day/year form is still read.
#include <optional>

#include "engine/core/DateText.h"

namespace OfflineTime {

constexpr const char* c_KEY = "LastPlayedDateTime";

bool HasSaved();
// Nothing when absent or unreadable (an unreadable text is logged).
std::optional<engine::TimePoint> ReadSaved();
void SaveNow();
void Delete();
// Seconds from the saved time to now, counted between instants (UTC).
std::optional<double> SecondsAway();

}  // namespace OfflineTime
