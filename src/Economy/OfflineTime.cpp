/*
 * Keeps one timestamp in the settings and turns it back into elapsed seconds, passing an empty
 * optional up when no date can be read.
 */
#include "Economy/OfflineTime.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Settings.h"

namespace OfflineTime {

bool HasSaved() { return engine::Settings::HasKey(c_KEY); }

std::optional<engine::TimePoint> ReadSaved() {
  if (!HasSaved()) return std::nullopt;
  const std::string text = engine::Settings::GetString(c_KEY, "");
  // SaveNow writes ISO-8601, so that form is tried first; the legacy parser only sees text the
  // first one rejected.
  if (auto t = engine::ParseIso8601(text)) return t;
  if (auto t = engine::ParseLegacyGeneralDate(text)) return t;
  engine::Log::Warning(std::string("The saved ") + c_KEY + " \"" + text + "\" is not a date: no offline earnings");
  return std::nullopt;
}

void SaveNow() { engine::Settings::SetString(c_KEY, engine::FormatIso8601(engine::WallClock::Now())); }

void Delete() { engine::Settings::DeleteKey(c_KEY); }

std::optional<double> SecondsAway() {
  auto saved = ReadSaved();
  // An empty result stays distinct from zero seconds away.
  if (!saved) return std::nullopt;
  return engine::SecondsBetween(*saved, engine::WallClock::Now());
}

}  // namespace OfflineTime
