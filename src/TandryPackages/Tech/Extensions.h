#pragma once
// Short forms of large amounts for money and counters on screen: 1234 -> "1,23k".
#include <array>
#include <string>
#include <string_view>

namespace Extensions {

// The unit suffixes by power of a thousand.
extern const std::array<std::string_view, 29> StringUnits;

std::string ToShortString(double value);
std::string ToShortString(float value);

}  // namespace Extensions
