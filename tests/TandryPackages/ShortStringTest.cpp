/*
 * Checks the short form of numbers, at most three digits with a decimal comma and a unit, and the
 * cached text of integers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TandryPackages/Tech/Extensions.h"
#include "TandryPackages/Tech/IntExtensions.h"

namespace {

struct Case {
  double value;
  const char* text;
};

// The value is rounded to a whole number first and then cut, not rounded, to three digits: 1999
// gives 1,99k and 999999 gives 999k, but 999999.5 becomes 1000000 and so 1m. A fraction that
// rounds to 0 gives empty text, while 0 itself gives "0".
TEST(ShortStringTest, Table) {
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {999, "999"},
      {1000, "1k"},
      {1200, "1,2k"},
      {1234, "1,23k"},
      {12000, "12k"},
      {12345, "12,3k"},
      {123456, "123k"},
      {1234567, "1,23m"},
      {2500000000, "2,5b"},
      // Edge cases
      {0, "0"},
      {0.3, ""},
      {0.5, "1"},
      {1000.4, "1k"},
      {1050, "1,05k"},
      {1001, "1k"},
      {1999, "1,99k"},
      {999999, "999k"},
      {999999.5, "1m"},
      {inf, "Inf"},
      // Every unit up the table and past it
      {1e15, "1q"},
      {1e18, "1Q"},
      {1.5e30, "1,5n"},
      {1e33, "1aa"},
      {4.2e85, "42ar"},
      {1e87, "1as"},
      {1e300, "1dl"},
      // A sign is not a digit.
      {-1234, "-1,23k"},
      {-0.2, ""},
      {-inf, "-Inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::ToShortString(c.value), c.text) << "value " << c.value;
}

TEST(ShortStringTest, FloatUsesTheDigitsAFloatHolds) {
  const float exact[] = {999.0f, 1234.0f, 12345.0f, 0.3f, 1050.0f, 2.5e9f};
  for (float v : exact) EXPECT_EQ(Extensions::ToShortString(v), Extensions::ToShortString(static_cast<double>(v))) << v;
  // 1e33f is 9.99999945e32 in binary; read to a float's precision it is 1e33.
  EXPECT_EQ(Extensions::ToShortString(1e33f), "1aa");
  EXPECT_EQ(Extensions::ToShortString(-1e33f), "-1aa");
}

TEST(CachedIntTest, MatchesDecimalTextInsideAndOutsideTheCache) {
  const int values[] = {0, 7, 4999, 5000, 123456, -3};
  // Callers need not know which values are cached: the text equals std::to_string either way, for
  // negative numbers too.
  for (int v : values) EXPECT_EQ(IntExtensions::CachedInt(v), std::to_string(v));
}

}  // namespace
