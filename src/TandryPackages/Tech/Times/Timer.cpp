/*
 * Keeps the state of one timer, which TimeManager advances through Update once Start has
 * registered it. Handlers run inside these methods and may stop, restart or dispose of the timer,
 * so the state is settled before each event fires.
 */
#include "TandryPackages/Tech/Times/Timer.h"

#include <algorithm>
#include <cmath>

#include "TandryPackages/Tech/Times/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace TandryPackages::Tech::Times {

Timer::Timer(float _duration, int32_t _context, float _tickRate, bool _loop)
    : duration(_duration), tickRate(_tickRate), loop(_loop), context(_context) {}

Timer::~Timer() { Dispose(); }

void Timer::ClearCounters() {
  startTime = 0;
  past = 0;
  tickCount = 0;
  loopCount = 0;
}

float Timer::PastNormalized() const {
  // A zero duration counts as complete, which also avoids dividing by zero.
  if (!(duration > 0)) return 1.0f;
  return std::clamp(past / duration, 0.0f, 1.0f);
}

void Timer::Start(float _duration) {
  if (m_Disposed) {
    engine::Log::Warning("A disposed timer cannot be started again");
    return;
  }
  // Start(0) keeps the duration given earlier, as Delay and UICountdown rely on.
  if (_duration > 0) duration = _duration;
  startTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  past = 0;
  isRunning = true;
  TimeManager* manager = TimeManager::Instance();
  if (manager) {
    m_Manager = manager->HandleOf(manager);
    manager->AddTimer(*this);
  } else {
    engine::Log::Error("A timer was started without a TimeManager in the scene; it will not advance");
  }
  Started.Fire(*this);
}

void Timer::Stop() {
  if (m_Disposed) return;
  // Cleared before Stopped fires, so its handlers read Past() as 0, not the time that was run.
  ClearCounters();
  isRunning = false;
  if (TimeManager* manager = m_Manager.Get()) manager->RemoveTimer(*this);
  Stopped.Fire(*this);
}

void Timer::Reset() {
  ClearCounters();
  isRunning = false;
}

void Timer::Unbind() {
  for (TimeEvent* e : {&Started, &Ticked, &Paused, &Resumed, &Looped, &Stopped}) e->Clear();
}

void Timer::Dispose() {
  if (m_Disposed) return;
  // Set first, so a repeated call, such as the destructor after an explicit Dispose, returns at
  // once. Stopped is not raised on this path.
  m_Disposed = true;
  isRunning = false;
  ClearCounters();
  Unbind();
  if (TimeManager* manager = m_Manager.Get()) manager->Forget(*this);
  m_Manager.Reset();
}

void Timer::SetIsRunning(bool running) {
  if (m_Disposed || running == isRunning) return;
  isRunning = running;
  if (running)
    Resumed.Fire(*this);
  else
    Paused.Fire(*this);
}

void Timer::Update(float _delta) {
  if (!isRunning) return;
  past += _delta;
  if (tickRate == 0) {
    ++tickCount;
    Ticked.Fire(*this);
    if (!isRunning) return;  // a handler stopped, paused or disposed of it
  }
  if (past >= duration) {
    if (loop) {
      // At most one loop per update; the missing ones follow one per update.
      const double loops = duration > 0 ? static_cast<double>(past) / duration : 0.0;
      // past keeps growing across loops, so the quotient is the number of loops due: 2.5 seconds
      // at a duration of 1 make 2, and Looped fires if loopCount is still below that. A duration
      // of 0 never loops.
      if (static_cast<double>(loopCount) < std::floor(loops)) {
        ++loopCount;
        Looped.Fire(*this);
      }
    } else {
      Stop();
    }
  }
}

}  // namespace TandryPackages::Tech::Times
