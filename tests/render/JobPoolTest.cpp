#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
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

// A thread out of work watches for more for a while and then sleeps, unless the pool is
// held awake; jobs must finish and the pool must wake up again whether the jobs and the
// pauses between them are shorter or longer than that while, whether the indices are
// handed out in runs or one by one, and whether the pool is held awake, let go between
// jobs, or never held.
TEST(RenderJobPool, FinishesWhetherThreadsWatchOrSleep) {
  enum class Held { Never, Throughout, LetGoBetweenJobs };
  struct Case {
    int count;
    std::chrono::microseconds work, pause;
    Held held;
  };
  const Case cases[] = {
      {240, std::chrono::microseconds(0), std::chrono::microseconds(0), Held::Never},
      {240, std::chrono::microseconds(0), std::chrono::microseconds(3000), Held::Never},
      {3, std::chrono::microseconds(2000), std::chrono::microseconds(0), Held::Never},
      {3, std::chrono::microseconds(2000), std::chrono::microseconds(3000), Held::Never},
      {240, std::chrono::microseconds(0), std::chrono::microseconds(3000), Held::Throughout},
      {3, std::chrono::microseconds(2000), std::chrono::microseconds(3000), Held::Throughout},
      {240, std::chrono::microseconds(0), std::chrono::microseconds(3000), Held::LetGoBetweenJobs},
      {3, std::chrono::microseconds(2000), std::chrono::microseconds(3000), Held::LetGoBetweenJobs},
  };
  JobPool pool(2);
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
    std::optional<JobPool::KeepAwake> throughout;
    if (c.held == Held::Throughout) throughout.emplace(pool);
    for (int round = 0; round < 3; ++round) {
      {
        std::optional<JobPool::KeepAwake> during;
        if (c.held == Held::LetGoBetweenJobs) during.emplace(pool);
        pool.ParallelFor(c.count, [&](int i) {
          if (c.work.count() > 0) std::this_thread::sleep_for(c.work);
          hits[static_cast<size_t>(i)]++;
        });
      }
      std::this_thread::sleep_for(c.pause);
    }
    for (int i = 0; i < c.count; ++i)
      ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 3)
          << c.count << " " << c.work.count() << " " << static_cast<int>(c.held) << " " << i;
  }
}
