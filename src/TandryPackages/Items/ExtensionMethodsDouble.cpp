/*
 * Shortens an amount to its first three digits and a suffix for its power of a thousand. The value
 * is first written out as a whole number, so its digit count alone decides both the place of the
 * point and the suffix.
 */
#include "TandryPackages/Items/ExtensionMethodsDouble.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace TandryPackages::Tech::Items {

const std::array<std::string_view, 41> ExtensionMethodsDouble::StringUnits = {
    "",  "k", "m", "b", "t", "q", "Q", "u", "U", "s", "S", "p", "P", "o", "O", "n", "N", "d", "D", "g", "G",
    "h", "H", "l", "L", "i", "I", "j", "J", "n", "N", "c", "C", "x", "X", "w", "W", "y", "Y", "z", "Z"};

std::string ExtensionMethodsDouble::ToShortString(double value) {
  if (!(value >= 1)) return "0";  // below 1, and not a number
  if (std::isinf(value)) return "Inf";
  // The value rounded to a whole number, all its digits, no separators (halves away from zero).
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
  const std::string s = buf;
  if (s.size() < 4) return s;
  // Further digits are cut, not rounded: 1999 gives "1.99k".
  std::string head = s.substr(0, 3);
  // 12345 has five digits: rest is 2, so "123" becomes "12.3", and k is 4 / 3 = 1, giving "12.3k".
  const size_t rest = s.size() % 3;
  if (rest != 0) head.insert(head.begin() + static_cast<std::ptrdiff_t>(rest), '.');
  const size_t k = (s.size() - 1) / 3;
  std::string suffix;
  if (k < StringUnits.size()) {
    suffix = StringUnits[k];
  } else {
    // Past the table the suffix is a letter pair: k = 41 gives n = 0 and "aa", k = 42 gives "ab".
    const size_t n = k - StringUnits.size();
    suffix = {static_cast<char>('a' + n / 26 % 26), static_cast<char>('a' + n % 26)};
  }
  return head + suffix;
}

}  // namespace TandryPackages::Tech::Items
