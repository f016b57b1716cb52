#pragma once
// A countdown driven by the scene's TimeManager on the fixed step: it ticks every step while
// running and stops (or loops) when its duration is reached. A disposed timer is taken off
// its manager at once and never raises an event again; destroying a timer disposes of it.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace TandryPackages::Tech::Times {

class Timer;
class TimeManager;
using TimeEvent = engine::Event<Timer&>;

class Timer {
 public:
  Timer() = default;
  Timer(float _duration, int32_t _context, float _tickRate, bool _loop);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  float duration = 0;
  float tickRate = 0;  // 0: a tick on every update
  bool loop = false;
  int32_t context = 0;  // the creator's tag, carried only

  TimeEvent Started, Ticked, Paused, Resumed, Looped, Stopped;

  // Restarts from zero; a positive duration replaces the current one. Registers with the
  // scene's TimeManager (the change applies at its next fixed step).
  void Start(float _duration = 0);
  // Back to zero, not running, off the manager; raises Stopped.
  void Stop();
  // Back to zero and not running, quietly; stays registered.
  void Reset();
  void Unbind();
  void Dispose();
  void Update(float _delta);

  float StartTime() const { return startTime; }
  float Past() const { return past; }
  float Duration() const { return duration; }
  float PastNormalized() const;
  float LeftNormalized() const { return 1.0f - PastNormalized(); }
  float Left() const { return duration - past; }
  bool IsOver() const { return past >= duration; }
  int32_t TickCount() const { return tickCount; }
  int32_t LoopCount() const { return loopCount; }
  bool IsRunning() const { return isRunning; }
  // Pausing keeps the time run and the registration; raises Paused or Resumed on a change.
  void SetIsRunning(bool running);
  bool IsDisposed() const { return m_Disposed; }

 private:
  void ClearCounters();

  float startTime = 0;
  float past = 0;
  int32_t tickCount = 0;
  int32_t loopCount = 0;
  bool isRunning = false;
  bool m_Disposed = false;
  engine::Handle<TimeManager> m_Manager;  // the manager it registered with, if still there
};

}  // namespace TandryPackages::Tech::Times
