#pragma once
// Decoding UTF-8 without allocating. Malformed bytes come out as U+FFFD, one per byte, so
// broken text still shows where it broke instead of vanishing.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at text[i] and advances i past it. False at the end.
inline bool NextCodepoint(std::string_view text, size_t& i, uint32_t& cp) {
  if (i >= text.size()) return false;
  const auto b0 = static_cast<uint8_t>(text[i]);
  int extra;
  uint32_t min;
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    cp = kReplacementCharacter;
    ++i;
    return true;
  }
  if (i + extra >= text.size()) {
    cp = kReplacementCharacter;
    ++i;
    return true;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<uint8_t>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      cp = kReplacementCharacter;
      ++i;
      return true;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  i += extra + 1;
  return true;
}

}  // namespace engine
