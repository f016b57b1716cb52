// Per-frame costs of the animation helpers: a few hundred of these run every frame.
#include <benchmark/benchmark.h>

#include "TandryPackages/Tech/CalculationEasing.h"
#include "TandryPackages/Tech/Extensions.h"
#include "TandryPackages/Tech/FloatCurveInterpolator.h"
#include "TandryPackages/Tech/VectorSInterpolator.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"

namespace {

// Times single calls of the easing functions, the curve lookup, the two interpolators and the
// short number text. The state is local to each benchmark. The easing and curve runs wrap their
// position to zero once it passes the end, and the interpolator runs call SetUp again when
// IsInterpolated reports true, so restarts are part of the average.
void BM_EasingFunction(benchmark::State& state) {
  auto f = TandryPackages::Tech::CalculationEasing::GetEasingFunction(
      static_cast<TandryPackages::Tech::Ease>(state.range(0)));
  float v = 0;
  for (auto _ : state) {
    v += 0.001f;
    if (v > 1) v = 0;
    benchmark::DoNotOptimize(f(0, 10, v));
  }
}
BENCHMARK(BM_EasingFunction)->Arg(0)->Arg(22)->Arg(25)->Arg(31);

void BM_CurveEvaluate(benchmark::State& state) {
  engine::AnimationCurve curve;
  for (int i = 0; i < state.range(0); ++i) curve.AddKey(static_cast<float>(i), static_cast<float>(i % 3));
  // Keys sit at 0 to n - 1 but t runs on to n, so some samples fall past the last key: with keys
  // at 0 and 1, about half of them.
  float t = 0, end = static_cast<float>(state.range(0));
  for (auto _ : state) {
    t += 0.01f;
    if (t > end) t = 0;
    benchmark::DoNotOptimize(curve.Evaluate(t));
  }
}
BENCHMARK(BM_CurveEvaluate)->Arg(2)->Arg(16);

void BM_VectorInterpolatorFrame(benchmark::State& state) {
  TandryPackages::Tech::VectorSInterpolator v;
  for (auto _ : state) {
    if (v.IsInterpolated()) v.SetUp({0, 0, 0}, {10, 0, 0}, 5);
    benchmark::DoNotOptimize(v.Upd(1.0f / 60.0f));
  }
}
BENCHMARK(BM_VectorInterpolatorFrame);

void BM_FloatCurveInterpolatorFrame(benchmark::State& state) {
  TandryPackages::Tech::FloatCurveInterpolator f;
  f.movementCurve = engine::AnimationCurve::EaseInOut();
  for (auto _ : state) {
    if (f.IsInterpolated()) f.SetUp(0, 1, 2);
    benchmark::DoNotOptimize(f.Upd(1.0f / 60.0f));
  }
}
BENCHMARK(BM_FloatCurveInterpolatorFrame);

void BM_ToShortString(benchmark::State& state) {
  double v = 1234567.0;
  for (auto _ : state) {
    // The value changes on each call, and a double holds these steps of 1 exactly.
    v += 1;
    benchmark::DoNotOptimize(Extensions::ToShortString(v));
  }
}
BENCHMARK(BM_ToShortString);

}  // namespace
