#pragma once
// Decimal text of small counters without formatting them anew every frame.
#include <string>

namespace IntExtensions {

// The texts of 0 to 4999 are made once; other values are formatted on each call.
std::string CachedInt(int value);

}  // namespace IntExtensions
