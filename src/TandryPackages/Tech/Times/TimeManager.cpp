/*
 * Counts days and sessions in BinaryPrefs when the component awakes, then turns frame time into
 * fixed steps that advance the registered timers. Timers enter and leave through two queues that
 * FixedStep empties before it walks the list, so the list keeps its size during the walk. Forget
 * is the exception: it acts at once and leaves null holes if a walk is under way. The static date
 * helpers and the countdown text use none of the timer state.
 */
#include "TandryPackages/Tech/Times/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Tech/BinaryUtility.h"
#include "TandryPackages/Tech/Times/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataFolder.h"

namespace TandryPackages::Tech::Times {
namespace {

using engine::Log;

// Whether the data folder holds any saved record, readable or set aside as unreadable.
bool AnySavedRecordOnDisk() {
  // The error_code overloads report failure through ec instead of throwing, so an unreadable
  // folder ends in the cautious answer.
  std::error_code ec;
  std::filesystem::directory_iterator it(engine::DataFolder::Get(), ec), end;
  if (ec) return true;  // cannot tell: never take that for a new installation
  for (; it != end; it.increment(ec)) {
    if (ec) return true;
    // The extension may stand anywhere in the name, so a record file with something appended after
    // it still counts.
    if (it->path().filename().string().find(BinaryUtility::c_EXTENSION) != std::string::npos) return true;
  }
  return false;
}

// A saved count, or the default when absent; a present value that is not an int is logged.
int32_t ReadCount(const char* key, int32_t fallback) {
  if (!BinaryPrefs::HasKey(key, false)) return fallback;
  return BinaryPrefs::GetInt(key, fallback);
}

template <typename T>
void RemoveAll(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

constexpr size_t kExpectedTimers = 32;
// At a step of 0.02 this is 0.16 seconds of timer time per frame.
constexpr int kMaxStepsPerFrame = 8;  // a long frame catches up at most this much

}  // namespace

int32_t TimeManager::DayCount() const { return ReadCount(DayCountKey, 1); }
int32_t TimeManager::SessionCount() const { return ReadCount(SessionCountKey, 0); }
int32_t TimeManager::DailySessionCount() const { return ReadCount(DailySessionCountKey, 0); }

void TimeManager::Awake() {
  timers.reserve(kExpectedTimers);
  timersToAdd.reserve(kExpectedTimers);
  timersToRemove.reserve(kExpectedTimers);
  CountThisSession();
}

void TimeManager::CountThisSession() {
  // Read before the counting below writes this key; afterwards a first run could not be told from
  // a later one.
  const bool hasSessionCount = BinaryPrefs::HasKey(SessionCountKey, false);
  m_FreshInstallation = false;
  if (!hasSessionCount) {
    if (BinaryPrefs::DataToSave().Empty() && !AnySavedRecordOnDisk()) {
      m_FreshInstallation = true;
    } else {
      Log::Error(std::string("The saved session count (") + SessionCountKey +
                 ") is missing or unreadable while other saved records exist: counting restarts, "
                 "but this is not taken for a new installation");
    }
  }

  const double last = BinaryPrefs::GetDouble(LastDayKey, 0.0);
  std::optional<engine::LocalDateTime> lastDay;
  if (last != 0.0) {
    lastDay = engine::FromOleDate(last);
    if (!lastDay)
      Log::Error(std::string("The saved last day (") + LastDayKey + ") is not a date: counted as a new day");
  }
  const engine::LocalDateTime today = engine::ToLocal(engine::WallClock::Now());
  // Calendar dates are compared, not elapsed hours: 23:59 followed by 00:01 is a new day. A date
  // later than today, after the clock was set back, also counts as a new day.
  if (!lastDay || !lastDay->SameDate(today)) {
    IncreaseDayCount();
  } else {
    // Same day: the day count and the saved last day stay as they are.
    BinaryPrefs::SetInt(DailySessionCountKey, ReadCount(DailySessionCountKey, 0) + 1);
    BinaryPrefs::SetInt(SessionCountKey, ReadCount(SessionCountKey, 0) + 1);
  }
}

void TimeManager::ResetValues() {
  BinaryPrefs::SetDouble(LastDayKey, engine::ToOleDate(engine::ToLocal(engine::WallClock::Now())));
  // The session under way counts as the first one, hence 1 and not 0.
  BinaryPrefs::SetInt(DayCountKey, 1);
  BinaryPrefs::SetInt(DailySessionCountKey, 1);
  BinaryPrefs::SetInt(SessionCountKey, 1);
}

void TimeManager::IncreaseDayCount() {
  BinaryPrefs::SetDouble(LastDayKey, engine::ToOleDate(engine::ToLocal(engine::WallClock::Now())));
  // The fallback is 0 here, so the first day ever is stored as 1, the same value DayCount reports
  // when nothing is saved.
  BinaryPrefs::SetInt(DayCountKey, ReadCount(DayCountKey, 0) + 1);
  BinaryPrefs::SetInt(DailySessionCountKey, 1);
  BinaryPrefs::SetInt(SessionCountKey, ReadCount(SessionCountKey, 0) + 1);
}

void TimeManager::IncreaseDayCountExternal() {
  BinaryPrefs::SetDouble(LastDayKey, engine::ToOleDate(engine::ToLocal(engine::WallClock::Now())));
  BinaryPrefs::SetInt(DayCountKey, ReadCount(DayCountKey, 0) + 1);
  // No session begins here, so the daily count starts at 0 and the total is left alone; the next
  // session on this day makes it 1.
  BinaryPrefs::SetInt(DailySessionCountKey, 0);
}

void TimeManager::AddTimer(Timer& _timer) {
  // The last queued call decides: a start after a queued removal cancels the removal.
  RemoveAll(timersToRemove, &_timer);
  // Each queue call takes the timer out of the other queue, so it is never in both and the order
  // in which FixedStep applies them does not matter.
  if (!Contains(timersToAdd, &_timer)) timersToAdd.push_back(&_timer);
}

void TimeManager::RemoveTimer(Timer& _timer) {
  RemoveAll(timersToAdd, &_timer);
  if (!Contains(timersToRemove, &_timer)) timersToRemove.push_back(&_timer);
}

// Not queued like RemoveTimer: Dispose also runs from the timer's destructor, and a pointer kept
// until the next step would then dangle.
void TimeManager::Forget(Timer& _timer) {
  RemoveAll(timersToAdd, &_timer);
  RemoveAll(timersToRemove, &_timer);
  if (m_Stepping) {
    // The step is walking the list: leave a hole, closed once the step is over.
    for (Timer*& t : timers)
      if (t == &_timer) {
        t = nullptr;
        m_HasHoles = true;
      }
  } else {
    RemoveAll(timers, &_timer);
  }
}

bool TimeManager::IsRegistered(const Timer& _timer) const { return Contains(timers, &_timer); }

void TimeManager::FixedStep(float _delta) {
  // A restarted timer may still be registered; a second entry would advance it twice per step.
  for (Timer* t : timersToAdd)
    if (!Contains(timers, t)) timers.push_back(t);
  timersToAdd.clear();
  for (Timer* t : timersToRemove) RemoveAll(timers, t);
  timersToRemove.clear();

  m_Stepping = true;
  // Handlers raised by Update may dispose of this timer or another one, so each entry is read
  // again here and holes are skipped.
  for (size_t i = 0; i < timers.size(); ++i)
    if (Timer* t = timers[i]) t->Update(_delta);
  m_Stepping = false;
  if (m_HasHoles) {
    RemoveAll(timers, static_cast<Timer*>(nullptr));
    m_HasHoles = false;
  }
}

void TimeManager::Update() {
  const float step = engine::Time::fixedDeltaTime();
  // Time short of a whole step is carried over: with a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01 for the next frame.
  m_Accumulated += engine::Time::deltaTime();
  // A frame of exactly one step (headless) runs exactly one; rounding never skips one.
  const double tolerance = step * 1e-3;
  int steps = 0;
  while (m_Accumulated + tolerance >= step && steps < kMaxStepsPerFrame) {
    // The full step is taken off even when only the tolerance let it run, so the sum can dip just
    // below zero and no time is gained.
    m_Accumulated -= step;
    FixedStep(step);
    ++steps;
  }
  // After a very long frame the backlog is dropped, not spread over later frames: 0.5 seconds at a
  // step of 0.02 runs 8 steps, and the remaining 0.34 is discarded.
  if (steps == kMaxStepsPerFrame && m_Accumulated > step) m_Accumulated = 0;
}

void TimeManager::OnDestroy() {
  timers.clear();
  timersToAdd.clear();
  timersToRemove.clear();
}

TimeManager::Span TimeManager::GetInterval(engine::TimePoint _startDate, engine::TimePoint _endDate) {
  const Span span = _endDate - _startDate;
  // An end before the start gives zero, so callers never get a negative interval.
  return span.count() < 0 ? Span(0) : span;
}

double TimeManager::GetIntervalSeconds(engine::TimePoint _startDate, engine::TimePoint _endDate) {
  return GetInterval(_startDate, _endDate).count();
}

bool TimeManager::IsDelayExpired(engine::TimePoint _startDate, engine::TimePoint _endDate) {
  // _startDate plays the part of the current time; reaching _endDate exactly already counts as
  // expired.
  return _startDate >= _endDate;
}

std::string TimeManager::GetCountdownDisplayValue(engine::TimePoint _startDate, engine::TimePoint _endTime) const {
  const double span = engine::SecondsBetween(_startDate, _endTime);
  // One second or less gives an empty text.
  if (!(span > 1.0)) return {};
  const auto whole = static_cast<int64_t>(std::floor(span));  // the whole seconds of the span
  // Larger units round up, so 90 seconds show as 2 minutes and 5400 as 2 hours. The limits below
  // are strict: exactly 60 seconds still show as 60 seconds.
  auto roundUp = [whole](int64_t unit) { return whole / unit + (whole % unit != 0 ? 1 : 0); };
  if (span > 86400.0) return std::to_string(roundUp(86400)) + suffixDays;
  if (span > 3600.0) return std::to_string(roundUp(3600)) + suffixHours;
  if (span > 60.0) return std::to_string(roundUp(60)) + suffixMinutes;
  return std::to_string(whole) + suffixSeconds;
}

}  // namespace TandryPackages::Tech::Times
