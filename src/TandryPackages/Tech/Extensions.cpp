#include "TandryPackages/Tech/Extensions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Extensions {

const std::array<std::string_view, 29> StringUnits = {"",   "k",  "m",  "b",  "t",  "q",  "Q",  "s",  "S",  "o",
                                                      "n",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai",
                                                      "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar"};

namespace {

// Past the table the two-letter units run on from "ar" ("as", "at", ... "az", "ba"...),
// so no two magnitudes share a suffix.
constexpr int kFirstTwoLetterUnit = 11;

std::string Unit(int index) {
  if (index < static_cast<int>(StringUnits.size())) return std::string(StringUnits[index]);
  int n = index - kFirstTwoLetterUnit;
  return {static_cast<char>('a' + n / 26), static_cast<char>('a' + n % 26)};
}

// `significantDigits` is what the value's type holds reliably: writing a large binary value
// out exactly would show 1e33 as 999...9 and give it the wrong unit.
std::string Shorten(double value, int significantDigits) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "NaN";
  // Shortening the digits of "-1234" would read the sign as a digit.
  if (value < 0) {
    std::string magnitude = Shorten(-value, significantDigits);
    return magnitude.empty() ? magnitude : "-" + magnitude;
  }
  if (std::isinf(value)) return "Inf";
  double rounded = std::round(value);  // halves away from zero
  if (rounded == 0) return "";

  std::string text;
  int length;
  char buffer[32];
  if (rounded < std::pow(10.0, significantDigits)) {
    length = std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    text.assign(buffer, static_cast<std::size_t>(length));
    if (length < 4) return text;
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, rounded);  // d.ddde+XX
    text.assign(1, buffer[0]);  // appended, not concatenated: GCC 12 warns falsely on string + string at -O3
    text.append(buffer + 2, static_cast<std::size_t>(significantDigits - 1));
    length = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
  }

  std::string head = text.substr(0, 3);
  int lead = length % 3;
  if (lead != 0) {
    std::string rest = head.substr(static_cast<std::size_t>(lead));
    if (rest.size() == 2 && rest[1] == '0') rest.pop_back();
    if (rest == "0") rest.clear();
    head = head.substr(0, static_cast<std::size_t>(lead));
    if (!rest.empty()) head += "," + rest;
  }
  return head + Unit((length - 1) / 3);
}

}  // namespace

std::string ToShortString(double value) { return Shorten(value, 15); }
std::string ToShortString(float value) { return Shorten(static_cast<double>(value), 7); }

}  // namespace Extensions
