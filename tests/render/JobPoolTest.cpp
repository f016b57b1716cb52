/*
 * Checks that ParallelFor runs each index once and has finished its work when it returns,
 * including when calls are nested or come from two threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/JobPool.h"

using engine::JobPool;

TEST(RenderJobPool, EveryIndexRunsExactlyOnce) {
  for (int threads : {1, 2, 5}) {
    JobPool pool(threads);
    EXPECT_EQ(pool.ThreadCount(), threads);
    for (int count : {0, 1, 7, 1000}) {
      std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
      // Three rounds on one pool show that it can be reused; each index must then have exactly 3
      // hits.
      for (int round = 0; round < 3; ++round) pool.ParallelFor(count, [&](int i) { hits[static_cast<size_t>(i)]++; });
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 3) << threads << " " << count << " " << i;
    }
  }
}

TEST(RenderJobPool, NestedAndConcurrentCallsFinish) {
  JobPool pool(4);
  std::atomic<int> inner{0};
  // The inner calls start while outer jobs still occupy threads, so waiting for an idle one could
  // hang.
  pool.ParallelFor(8, [&](int) { pool.ParallelFor(10, [&](int) { inner++; }); });
  EXPECT_EQ(inner.load(), 80);

  std::atomic<int> total{0};
  std::thread other([&] {
    for (int r = 0; r < 50; ++r) pool.ParallelFor(20, [&](int) { total++; });
  });
  // Two callers, 50 rounds of 20 each: 2000.
  for (int r = 0; r < 50; ++r) pool.ParallelFor(20, [&](int) { total++; });
  other.join();
  EXPECT_EQ(total.load(), 2000);
}
