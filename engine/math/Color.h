/*
 * Provides a float colour for arithmetic and an 8-bit one for compact storage. Sums and products
 * treat alpha like the other channels and do not clamp, so results may leave 0 to 1 until
 * Color32::From clamps them.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  // Since t is clamped, the result does not run past either end.
  static constexpr Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return x + (y - x) * t;
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Black as well as transparent: halfway from here to White is 0.5 in all four channels, not a
  // half-transparent white.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) for anything else.
  static bool TryParseHtml(std::string_view text, Color& out);
  // Hue, saturation and value, each 0..1 (hue 0 = red, wrapping at 1); alpha is not read.
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  // Hue wraps and saturation is clamped, but value is used as given; alpha comes out as 1.
  static Color HSVToRGB(float h, float s, float v);
};

// Alpha defaults to 0 here, while Color defaults to an opaque 1.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c) {
    // Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 127.5
    // + 0.5 = 128, and 1.7 becomes 255.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
