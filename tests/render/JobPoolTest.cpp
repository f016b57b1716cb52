#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
      for (int round = 0; round < 3; ++round) pool.ParallelFor(count, [&](int i) { hits[static_cast<size_t>(i)]++; });
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 3) << threads << " " << count << " " << i;
    }
  }
}

TEST(RenderJobPool, NestedAndConcurrentCallsFinish) {
  JobPool pool(4);
  std::atomic<int> inner{0};
  pool.ParallelFor(8, [&](int) { pool.ParallelFor(10, [&](int) { inner++; }); });
  EXPECT_EQ(inner.load(), 80);

  std::atomic<int> total{0};
  std::thread other([&] {
    for (int r = 0; r < 50; ++r) pool.ParallelFor(20, [&](int) { total++; });
  });
  for (int r = 0; r < 50; ++r) pool.ParallelFor(20, [&](int) { total++; });
  other.join();
  EXPECT_EQ(total.load(), 2000);
}

// A thread out of work watches for more for a while and then sleeps; jobs must finish and
// the pool must wake up again whether the jobs and the pauses between them are shorter or
// longer than that while, and whether the indices are handed out in runs or one by one.
TEST(RenderJobPool, FinishesWhetherThreadsWatchOrSleep) {
  struct Case {
    int count;
    std::chrono::microseconds work, pause;
  };
  const Case cases[] = {
      {240, std::chrono::microseconds(0), std::chrono::microseconds(0)},
      {240, std::chrono::microseconds(0), std::chrono::microseconds(3000)},
      {3, std::chrono::microseconds(2000), std::chrono::microseconds(0)},
      {3, std::chrono::microseconds(2000), std::chrono::microseconds(3000)},
  };
  JobPool pool(2);
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
    for (int round = 0; round < 3; ++round) {
      pool.ParallelFor(c.count, [&](int i) {
        if (c.work.count() > 0) std::this_thread::sleep_for(c.work);
        hits[static_cast<size_t>(i)]++;
      });
      std::this_thread::sleep_for(c.pause);
    }
    for (int i = 0; i < c.count; ++i)
      ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 3) << c.count << " " << c.work.count() << " " << i;
  }
}
