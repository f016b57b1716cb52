#pragma once
// How the save stores put values into JSON and get them back unchanged: text that is not
// UTF-8 travels as hex, and NaN and infinities as words (JSON has neither).
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json_values {

// The JSON writer refuses text that is not UTF-8; asking it is the one sure test.
bool CanHold(std::string_view text);
std::string ToHex(std::string_view bytes);
// Nothing for an odd length or a character that is not a lower-case hex digit.
std::optional<std::string> FromHex(std::string_view hex);
// Nothing unless the number is an integer that fits 32 bits.
std::optional<int32_t> DecodeInt32(const nlohmann::json& j);

template <typename F>
nlohmann::json EncodeReal(F f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

// Nothing for a value that is not a number of that type's range.
template <typename F>
std::optional<F> DecodeReal(const nlohmann::json& j) {
  if (j.is_number()) {
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) return std::nullopt;
    return static_cast<F>(d);
  }
  if (j == "nan") return std::numeric_limits<F>::quiet_NaN();
  if (j == "inf") return std::numeric_limits<F>::infinity();
  if (j == "-inf") return -std::numeric_limits<F>::infinity();
  return std::nullopt;
}

}  // namespace engine::json_values
