#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TandryPackages/Tech/FixedSizedQueue.h"
#include "engine/core/Log.h"

namespace {

TEST(FixedSizedQueueTest, KeepsTheNewestInArrivalOrder) {
  FixedSizedQueue<int> q(3);
  for (int i = 1; i <= 7; ++i) q.Enqueue(i);
  EXPECT_EQ(q.GetList(), (std::vector<int>{5, 6, 7}));
  q.SetLimit(2);
  EXPECT_EQ(q.GetList(), (std::vector<int>{6, 7}));
  q.SetLimit(4);
  q.Enqueue(8);
  q.Enqueue(9);
  q.Enqueue(10);
  EXPECT_EQ(q.GetList(), (std::vector<int>{7, 8, 9, 10}));
}

TEST(FixedSizedQueueTest, ZeroAndNegativeLimitsHoldNothing) {
  engine::LogCapture log;
  FixedSizedQueue<int> q(-5);
  EXPECT_TRUE(log.Contains("negative limit", engine::LogLevel::Warning));
  q.Enqueue(1);
  EXPECT_EQ(q.Count(), 0u);
  EXPECT_EQ(q.Limit(), 0);
}

// Producers on several threads and a reader in parallel: the queue never holds more than
// its limit and each producer's surviving items stay in the order it sent them.
TEST(FixedSizedQueueTest, LimitHoldsUnderConcurrentProducers) {
  constexpr int kProducers = 8;
  constexpr int kPerProducer = 20000;
  constexpr int kLimit = 64;
  FixedSizedQueue<std::pair<int, int>> q(kLimit);
  std::atomic<bool> done{false};
  std::atomic<size_t> largestSeen{0};
  std::thread reader([&] {
    std::vector<std::pair<int, int>> snapshot;
    while (!done) {
      q.CopyTo(snapshot);
      size_t n = snapshot.size();
      if (n > largestSeen) largestSeen = n;
    }
  });
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&q, p] {
      for (int i = 0; i < kPerProducer; ++i) q.Enqueue({p, i});
    });
  for (auto& t : producers) t.join();
  done = true;
  reader.join();

  EXPECT_LE(largestSeen.load(), static_cast<size_t>(kLimit));
  auto items = q.GetList();
  ASSERT_EQ(items.size(), static_cast<size_t>(kLimit));
  std::vector<int> last(kProducers, -1);
  for (auto [producer, seq] : items) {
    EXPECT_GT(seq, last[producer]) << "producer " << producer;
    last[producer] = seq;
  }
  // The very last item sent by some producer was the last one enqueued overall.
  bool someFinalItem = false;
  for (int p = 0; p < kProducers; ++p) someFinalItem |= last[p] == kPerProducer - 1;
  EXPECT_TRUE(someFinalItem);
}

}  // namespace
