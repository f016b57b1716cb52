/*
 * Shows the time left until a wall-clock end date, with a looping Timer used only to trigger
 * refreshes, so time away from the program still counts. StartCountdown saves the date and a wait
 * flag, and Start reads both back to resume or finish the countdown. ActualTime uses the same
 * looping timer to show a clock.
 */
#include "TandryPackages/Tech/Times/UICountdown.h"

#include <cstdio>

#include "TandryPackages/Tech/Times/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIText.h"

namespace TandryPackages::Tech::Times {
namespace {

std::string CountdownText(engine::TimePoint now, engine::TimePoint end) {
  if (TimeManager* tm = TimeManager::Instance()) return tm->GetCountdownDisplayValue(now, end);
  // Without a manager in the scene a temporary one will do, since the text depends only on the two
  // dates and the suffixes.
  TimeManager defaults;  // the construction suffixes
  return defaults.GetCountdownDisplayValue(now, end);
}

}  // namespace

UICountdown::UICountdown() : endDate(engine::WallClock::Now()) {}

Timer& UICountdown::GetTimer() {
  // tickPeriod is read only when the timer is made; each loop is one refresh.
  if (!timer) timer = std::make_unique<Timer>(tickPeriod, 0, 0.0f, true);
  return *timer;
}

void UICountdown::Start() {
  if (buttonKey.empty()) {
    engine::Log::Error("You need to specify a buttonName for the save");
    return;
  }
  std::string saved;
  if (saveThisCountdown) {
    saved = engine::Settings::GetString(buttonKey, "");
    waitForDelayExpired = engine::Settings::GetInt(WaitKey(), 0) != 0;
  }
  if (saved.empty()) return;
  std::optional<engine::TimePoint> parsed = engine::ParseIso8601(saved);
  if (!parsed) parsed = engine::ParseLegacyGeneralDate(saved);
  if (!parsed) {
    engine::Log::Error("The saved end date of countdown \"" + buttonKey + "\" is not a date: " + saved);
    return;
  }
  endDate = *parsed;
  // A date still ahead resumes the countdown. One already reached, with the wait flag set, goes
  // through ResetCountdown, which clears the flag and raises OnCountdownEnded; without the flag
  // nothing happens.
  if (engine::WallClock::Now() < endDate)
    StartCountdown();
  else if (waitForDelayExpired)
    ResetCountdown();
}

void UICountdown::OnDestroy() {
  m_LoopSub.Reset();
  if (timer) timer->Dispose();
}

void UICountdown::SaveEndDate() {
  if (saveThisCountdown && !buttonKey.empty()) engine::Settings::SetString(buttonKey, engine::FormatIso8601(endDate));
}

void UICountdown::SaveWaitFlag() {
  if (saveThisCountdown && !buttonKey.empty()) engine::Settings::SetInt(WaitKey(), waitForDelayExpired ? 1 : 0);
}

void UICountdown::StartCountdown() {
  SaveEndDate();
  countdownDisplayValue = CountdownText(engine::WallClock::Now(), endDate);
  waitForDelayExpired = true;
  SaveWaitFlag();
  Timer& t = GetTimer();
  m_LoopSub = t.Looped.Subscribe([this](Timer&) { TickStep(); });
  t.Start(0);
  Show();
}

void UICountdown::TickStep() {
  const engine::TimePoint now = engine::WallClock::Now();
  countdownDisplayValue = CountdownText(now, endDate);
  Show();
  // Past the end date the text is empty, so Show has already blanked the label by now.
  if (now > endDate) {
    // Stopped before the event, so a handler may start a new countdown without having it stopped
    // again. Saving comes last and keeps an end date the handler has set.
    GetTimer().Stop();
    OnCountdownEnded.Fire();
    SaveEndDate();
  }
}

void UICountdown::StopCountdown() {
  if (timer) timer->Stop();
}

void UICountdown::ResetCountdown() {
  endDate = engine::WallClock::Now();
  SaveEndDate();
  if (timer) timer->Stop();
  waitForDelayExpired = false;
  SaveWaitFlag();
  // Fired last, so a countdown started by a handler is not undone by the steps above.
  OnCountdownEnded.Fire();
}

bool UICountdown::IsCountdownRunning() const {
  // Judged by the date alone, whether or not the timer runs.
  return TimeManager::GetIntervalSeconds(engine::WallClock::Now(), endDate) > 0;
}

// Not saved here; a running countdown picks the new date up at its next refresh.
void UICountdown::SetEndDate(engine::TimePoint _endDate) { endDate = _endDate; }

void UICountdown::AddTimeSpan(std::chrono::seconds _timeSpan) { endDate += _timeSpan; }

void UICountdown::ResetEndDate() { endDate = engine::WallClock::Now(); }

void UICountdown::SetEndDateForTomorrow() {
  engine::LocalDateTime today = engine::ToLocal(engine::WallClock::Now());
  today.hour = today.minute = today.second = 0;
  // Local midnight of today, then one calendar day on (a day may not be 24 hours long).
  if (auto midnight = engine::FromLocal(today)) {
    // 36 hours after midnight is about noon of the next day, at 11:00 or 13:00 when today has 25
    // or 23 hours, so cutting back to midnight lands on the right date.
    engine::LocalDateTime next = engine::ToLocal(*midnight + std::chrono::hours(36));
    next.hour = next.minute = next.second = 0;
    if (auto tomorrow = engine::FromLocal(next)) endDate = *tomorrow;
  }
}

void UICountdown::Show() {
  if (countdownDisplayText) countdownDisplayText->text = countdownDisplayValue;
}

void ActualTime::OnEnable() {
  if (!timer) timer = std::make_unique<Timer>(1.0f, 0, 0.0f, true);
  // The timer outlives a disable, so without this each enable would add another handler.
  timer->Looped.Clear();
  timer->Looped.Subscribe([this](Timer&) {
    const engine::LocalDateTime now = engine::ToLocal(engine::WallClock::Now());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    if (text) text->text = buf;
  });
  timer->Start(0);
}

void ActualTime::OnDisable() {
  if (timer) timer->Stop();
}

void ActualTime::OnDestroy() {
  if (timer) timer->Dispose();
}

}  // namespace TandryPackages::Tech::Times
