// Splitting a level's zone picture into its three zone masks, as each painting level starts.
#include <benchmark/benchmark.h>

#include "Finishing/ZonePicture.h"

namespace {

void BM_ZoneMasks(benchmark::State& state) {
  // The bands the zone pictures are made of, at the canvas's size.
  const engine::Image picture = MakeZonePicture({0.3f, 0.7f}, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto masks = MakeZoneMasks(picture);
    benchmark::DoNotOptimize(masks[0].whitePixelIndexs.data());
  }
}
BENCHMARK(BM_ZoneMasks)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
