#pragma once
// A label that counts down to a date, optionally kept across runs under its key in the saved
// settings. The end date is saved as ISO-8601 with its UTC offset.
#include <chrono>
#include <memory>
#include <string>

#include "TandryPackages/Tech/Times/Timer.h"
#include "engine/core/DateText.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class UIText;
}

namespace TandryPackages::Tech::Times {

class UICountdown : public engine::Component {
 public:
  engine::Event<> OnCountdownEnded;
  std::string buttonKey;
  engine::ui::UIText* countdownDisplayText = nullptr;
  bool saveThisCountdown = true;
  float tickPeriod = 1;

  UICountdown();
  void Start() override;
  void OnDestroy() override;

  void StartCountdown();
  void StopCountdown();
  void ResetCountdown();
  bool IsCountdownRunning() const;
  engine::TimePoint GetEndDate() const { return endDate; }
  void SetEndDate(engine::TimePoint _endDate);
  void AddTimeSpan(std::chrono::seconds _timeSpan);
  void ResetEndDate();
  void SetEndDateForTomorrow();
  void AddDays(int days) { AddTimeSpan(std::chrono::seconds(int64_t{days} * 86400)); }
  void AddHours(int hours) { AddTimeSpan(std::chrono::seconds(int64_t{hours} * 3600)); }
  void AddMinutes(int minutes) { AddTimeSpan(std::chrono::seconds(int64_t{minutes} * 60)); }
  void AddSeconds(int seconds) { AddTimeSpan(std::chrono::seconds(seconds)); }
  const std::string& DisplayValue() const { return countdownDisplayValue; }

 private:
  Timer& GetTimer();
  void TickStep();
  void Show();
  void SaveEndDate();
  void SaveWaitFlag();
  std::string WaitKey() const { return buttonKey + "_waitForDelay"; }

  std::string countdownDisplayValue;
  engine::TimePoint endDate;
  bool waitForDelayExpired = false;
  std::unique_ptr<Timer> timer;
  engine::ScopedSubscription m_LoopSub;
};

// A clock label: the local time, refreshed every second while enabled.
class ActualTime : public engine::Component {
 public:
  engine::ui::UIText* text = nullptr;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<Timer> timer;
};

}  // namespace TandryPackages::Tech::Times
