/*
 * Looks small non-negative integers up in a table of ready-made strings and formats the rest on
 * demand.
 */
#include "TandryPackages/Tech/IntExtensions.h"

#include <array>

namespace IntExtensions {
namespace {

constexpr int kCachedCount = 5000;

const std::array<std::string, kCachedCount>& Cache() {
  // Built on the first lookup; the language makes other threads wait until that one build is done.
  static const std::array<std::string, kCachedCount> s_Texts = [] {
    std::array<std::string, kCachedCount> texts;
    for (int i = 0; i < kCachedCount; ++i) texts[static_cast<std::size_t>(i)] = std::to_string(i);
    return texts;
  }();
  return s_Texts;
}

}  // namespace

std::string CachedInt(int value) {
  if (value >= 0 && value < kCachedCount) return Cache()[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

}  // namespace IntExtensions
