#pragma once
// The wall clock the game reads for dates (days played, offline time, countdowns to a date).
// Normally the system clock; a run can fix it to one instant (--now) so that tests, demos and
// the bot see the same dates every time. A fixed clock does not move during the run.
#include <chrono>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now() { return s_Fixed ? s_FixedAt : std::chrono::system_clock::now(); }
  static void SetFixed(TimePoint at) {
    s_Fixed = true;
    s_FixedAt = at;
  }
  static void UseSystemClock() { s_Fixed = false; }
  static bool IsFixed() { return s_Fixed; }

 private:
  static inline bool s_Fixed = false;
  static inline TimePoint s_FixedAt{};
};

}  // namespace engine
