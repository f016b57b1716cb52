#pragma once
// The scene's clock keeper: counts days and sessions in the saved-record store when it is
// created (once per scene load) and advances the running timers on the fixed step.
// Starting and stopping only queue a change, applied at the start of the next step, so
// handlers may start and stop timers while the timers advance.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "TandryPackages/Tech/SingletonMB.h"
#include "engine/core/DateText.h"

namespace TandryPackages::Tech::Times {

class Timer;

class TimeManager : public SingletonMB<TimeManager> {
 public:
  static constexpr const char* LastDayKey = "TimeManager_LastDay";
  static constexpr const char* DayCountKey = "TimeManager_DayCount";
  static constexpr const char* SessionCountKey = "TimeManager_SessionCount";
  static constexpr const char* DailySessionCountKey = "TimeManager_DailySessionCount";

  // Set by the scene builder.
  std::string suffixDays = "days";
  std::string suffixHours = "h";
  std::string suffixMinutes = "m";
  std::string suffixSeconds = "s";
  std::vector<int32_t> pausedContext;

  int32_t DayCount() const;
  int32_t SessionCount() const;
  int32_t DailySessionCount() const;
  // True only in the scene whose creation found no saved record at all in the data folder:
  // the first scene of a new installation. A count that was there but could not be read is
  // an error, never a new installation.
  bool IsFreshInstallation() const { return m_FreshInstallation; }

  void ResetValues();
  void IncreaseDayCount();
  void IncreaseDayCountExternal();

  void AddTimer(Timer& _timer);
  void RemoveTimer(Timer& _timer);
  // A disposed timer leaves every list now.
  void Forget(Timer& _timer);
  bool IsRegistered(const Timer& _timer) const;

  // One fixed step: apply the queued changes, then advance every registered timer.
  void FixedStep(float _delta);

  using Span = std::chrono::duration<double>;
  static Span GetInterval(engine::TimePoint _startDate, engine::TimePoint _endDate);
  static double GetIntervalSeconds(engine::TimePoint _startDate, engine::TimePoint _endDate);
  static bool IsDelayExpired(engine::TimePoint _startDate, engine::TimePoint _endDate);
  std::string GetCountdownDisplayValue(engine::TimePoint _startDate, engine::TimePoint _endTime) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CountThisSession();

  std::vector<Timer*> timers;
  std::vector<Timer*> timersToAdd;
  std::vector<Timer*> timersToRemove;
  double m_Accumulated = 0;
  bool m_Stepping = false;
  bool m_HasHoles = false;
  bool m_FreshInstallation = false;
};

}  // namespace TandryPackages::Tech::Times
