#pragma once
// Routines: work spread over frames, written as C++20 coroutines and owned by a
// component (Component::StartRoutine). The coroutine frame is allocated once when
// the routine starts; waiting allocates nothing except WaitUntil's predicate.
//
//   engine::Routine Fade() { while (a < 1) { a += dt; co_await engine::NextFrame{}; } }
//
// A routine whose owner is destroyed (or whose object is deactivated) is dropped
// without being resumed again.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  enum class WaitKind { None, Frame, Seconds, RealSeconds, Until };
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_Handle(h) {}
  Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !m_Handle || m_Handle.done(); }
  // True when the routine's wait is over at the given scaled and real times.
  bool Ready(double time, double realTime) const;
  void Resume() {
    if (!Done()) {
      m_Handle.promise().kind = WaitKind::None;
      m_Handle.resume();
    }
  }

 private:
  void Destroy() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

namespace detail {
double SceneTimeNow();
double RealTimeNow();
}  // namespace detail

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().kind = Routine::WaitKind::Frame; }
  void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled time have passed.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = Routine::WaitKind::Seconds;
    h.promise().until = detail::SceneTimeNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Resume once `seconds` of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = Routine::WaitKind::RealSeconds;
    h.promise().until = detail::RealTimeNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Resume on the first frame the predicate holds (checked each frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().kind = Routine::WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

inline bool Routine::Ready(double time, double realTime) const {
  if (Done()) return false;
  auto& p = m_Handle.promise();
  switch (p.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Seconds: return time >= p.until;
    case WaitKind::RealSeconds: return realTime >= p.until;
    case WaitKind::Until: return p.predicate && p.predicate();
  }
  return true;
}

}  // namespace engine
