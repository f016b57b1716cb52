/*
 * Checks the random pickers and vector helpers with seeded generators, so each run makes the same
 * draws. Loops are long enough that a value which can be drawn is practically certain to appear.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "TandryPackages/Tech/CollectionExtensions.h"
#include "TandryPackages/Tech/VectorExtensions.h"
#include "engine/core/Log.h"

namespace {

TEST(RandomHelpersTest, RangesStayInsideAndReachBothEnds) {
  engine::Random random(5);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    float f = Vector2Extensions::RandomIn({2.0f, 3.0f}, random);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    ints.insert(Vector2IntExtensions::RandomIn({-2, 3}, random));
  }
  // The integer range leaves out its upper end: {-2, 3} gives -2 to 2. The float range above may
  // touch both ends.
  EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
  // Equal ends leave no value inside the range, and the lower end is returned.
  EXPECT_EQ(Vector2IntExtensions::RandomIn({4, 4}, random), 4);
}

TEST(RandomHelpersTest, SameSeedSameDraws) {
  engine::Random a(17), b(17);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 50; ++i) {
    // GetRandom returns a pointer into the list, so equality means the same index was drawn.
    EXPECT_EQ(ListExtensions::GetRandom(list, a), ListExtensions::GetRandom(list, b));
    EXPECT_EQ(Vector2Extensions::RandomIn({0, 10}, a), Vector2Extensions::RandomIn({0, 10}, b));
  }
}

TEST(RandomHelpersTest, GetRandomCoversTheCollectionAndRefusesEmpty) {
  engine::Random random(3);
  std::array<char, 3> letters{'x', 'y', 'z'};
  int numbers[] = {10, 20};
  std::set<char> seenLetters;
  std::set<int> seenNumbers;
  for (int i = 0; i < 200; ++i) {
    seenLetters.insert(*ArrayExtensions::GetRandom(letters, random));
    seenNumbers.insert(*ArrayExtensions::GetRandom(numbers, random));
  }
  EXPECT_EQ(seenLetters.size(), 3u);
  EXPECT_EQ(seenNumbers.size(), 2u);

  engine::LogCapture log;
  std::vector<int> empty;
  // Null is the answer for an empty collection, so callers check before dereferencing.
  EXPECT_EQ(ListExtensions::GetRandom(empty, random), nullptr);
  EXPECT_TRUE(log.Contains("empty", engine::LogLevel::Error));
}

TEST(RandomHelpersTest, Vector3Helpers) {
  engine::Vector3 v{1, 2, 3};
  EXPECT_FLOAT_EQ(Vector3Extensions::Sum(v), 6.0f);
  EXPECT_EQ(Vector3Extensions::Multilply(v, {2, -1, 0.5f}), engine::Vector3(2, -2, 1.5f));
  EXPECT_EQ(Vector3Extensions::XZ(v), engine::Vector2(1, 3));
}

}  // namespace
