/*
 * Checks pools that lend objects by reference and take them back for reuse. Get hands out a
 * released object if there is one and otherwise makes a new one, while Release accepts only
 * objects that are currently lent by that pool. The list pool adds clearing on top and is reached
 * through static calls, so its state outlives a single test.
 */
#include <gtest/gtest.h>

#include <string>

#include "TandryPackages/Tech/ListPool.h"
#include "TandryPackages/Tech/ObjectPool.h"
#include "engine/core/Log.h"

namespace {

struct Counted {
  int uses = 0;
  std::string label;
};

TEST(ObjectPoolTest, ReleasedObjectsComeBackAndCountsFollow) {
  int gets = 0, releases = 0;
  // The first callback runs on every Get, for new and reused objects alike, which is why a.uses
  // reaches 2.
  ObjectPool<Counted> pool([&](Counted& c) { ++gets, ++c.uses; }, [&](Counted&) { ++releases; });
  Counted& a = pool.Get();
  Counted& b = pool.Get();
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  pool.Release(a);
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  Counted& again = pool.Get();
  EXPECT_EQ(&again, &a);
  EXPECT_EQ(a.uses, 2);
  // Reuse creates nothing: the total stays 2 while three Gets were served.
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(releases, 1);
}

TEST(ObjectPoolTest, DoubleReleaseIsReportedAndNeverLendsOneObjectTwice) {
  engine::LogCapture log;
  int releases = 0;
  ObjectPool<Counted> pool({}, [&](Counted&) { ++releases; });
  Counted& a = pool.Get();
  pool.Release(a);
  pool.Release(a);
  EXPECT_TRUE(log.Contains("Internal error. Trying to destroy object that is already released to pool.",
                           engine::LogLevel::Error));
  // The second Release stops before the callback and the counts, so the object is stored once.
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(pool.countActive(), 0);
  // Two borrowers must get two objects.
  EXPECT_NE(&pool.Get(), &pool.Get());
}

TEST(ObjectPoolTest, ReleasingAStrangerIsIgnored) {
  engine::LogCapture log;
  ObjectPool<Counted> pool;
  Counted stranger;
  pool.Release(stranger);
  EXPECT_TRUE(log.Contains("did not come from this pool", engine::LogLevel::Error));
  EXPECT_EQ(pool.countInactive(), 0);
  // The stranger lives on the stack; had the pool adopted it, a borrower could hold it beyond its
  // lifetime.
  EXPECT_NE(&pool.Get(), &stranger);
}

TEST(ListPoolTest, ReleasedListIsClearedAndKeepsItsCapacity) {
  std::vector<int>& list = ListPool<int>::Get();
  list.assign(100, 7);
  const int* storage = list.data();
  ListPool<int>::Release(list);
  std::vector<int>& reused = ListPool<int>::Get();
  EXPECT_EQ(&reused, &list);
  EXPECT_TRUE(reused.empty());
  reused.push_back(1);
  // An unchanged address shows that clearing kept the buffer, so refilling a reused list needs no
  // new allocation.
  EXPECT_EQ(reused.data(), storage);
  ListPool<int>::Release(reused);
}

}  // namespace
