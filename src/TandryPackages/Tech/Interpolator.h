#pragma once
// A value moved from a to b over a run, advanced by its owner once per frame. The run's
// length comes from the subclass (from a speed or given directly) and the progress may be
// shaped before the lerp. Value semantics: copies are independent runs.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace TandryPackages::Tech {

template <class T>
class Interpolator {
 public:
  using InterpolateFunction = T (*)(const T& from, const T& to, float t);
  using TranslateFunction = T (*)(const T& value, const T& offset);
  using Callback = std::function<void()>;

  virtual ~Interpolator() = default;

  // Starts a run from `from` to `to`; `done` fires once when the run completes. A run with
  // no length (nothing to travel, an endless or undefined duration) is complete at once and
  // never calls `done`.
  void SetUp(const T& from, const T& to, Callback done = {}) {
    a = from;
    b = to;
    time = InterpolationTime();
    p = 0;
    OnInterpolated = std::move(done);
    if (time == 0 || !std::isfinite(time) || time < 0) {
      if (time < 0)
        engine::Log::Warning("Interpolator: negative run time " + std::to_string(time) +
                             "; the run is finished at once");
      p = 2;
      time = 1;
      OnInterpolated = nullptr;
    }
  }
  // Continues from wherever the value is now, so a retarget never jumps.
  void SetUp(const T& to, Callback done = {}) { SetUp(Value(), to, std::move(done)); }

  void Translate(const T& offset) {
    if (!translate) {
      engine::Log::Warning("Interpolator: this kind of value cannot be translated");
      return;
    }
    a = translate(a, offset);
    b = translate(b, offset);
  }

  // Advances by dt seconds and returns the value. The done callback runs before the value
  // is computed, so it may chain a new run on this interpolator.
  T Upd(float dt) {
    if (p >= 1) return b;
    p += dt / time;
    if (p >= 1 && OnInterpolated) {
      Callback done = std::move(OnInterpolated);
      OnInterpolated = nullptr;
      done();
    }
    return interpolate(a, b, ShapeProgress(p));
  }

  // The value at the current progress, without advancing.
  T Value() const { return p >= 1 ? b : interpolate(a, b, ShapeProgress(p)); }

  bool IsInterpolated() const { return p >= 1; }
  // Writing true ends the run where it is headed, without its done callback.
  void SetInterpolated(bool finished) {
    if (finished) p = 2;
  }

  const T& A() const { return a; }
  const T& B() const { return b; }
  float P() const { return p; }
  float Time() const { return time; }

  virtual float InterpolationTime() const = 0;

 protected:
  Interpolator(InterpolateFunction interpolateFn, TranslateFunction translateFn)
      : interpolate(interpolateFn), translate(translateFn) {}
  Interpolator(const Interpolator&) = default;
  Interpolator& operator=(const Interpolator&) = default;

  // The progress fed to the lerp; linear unless a subclass shapes it.
  virtual float ShapeProgress(float progress) const { return progress; }

 private:
  InterpolateFunction interpolate;
  TranslateFunction translate;  // null when the value has no meaningful offset
  // Idle until the first run: already "done", so a fresh interpolator reads as finished.
  float p = std::numeric_limits<float>::max();
  T a{};
  T b{};
  float time = 0;
  Callback OnInterpolated;
};

}  // namespace TandryPackages::Tech
