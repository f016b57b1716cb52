/*
 * Parses hex colour text and converts between RGB and HSV. Both conversions split the hue circle
 * into six equal sectors, so a colour in range survives the round trip up to rounding, except for
 * its alpha.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Color::TryParseHtml(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Gathered here so that a bad digit found late leaves `out` unwritten; alpha stays 1 when the
  // text has no fourth pair.
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = hex(text[i + 1]), lo = i + 2 < text.size() ? hex(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    // "#FF8000" gives 255, 128 and 0, thus 1, about 0.502 and 0.
    v[i / 2] = (hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  h = 0;
  // A grey has no hue; leaving here keeps hue 0 and avoids dividing by zero.
  if (d <= 0) return;
  // The offset picks the sector: (0, 0.5, 1) has blue largest, so -0.5 + 4 = 3.5, and 3.5 / 6 is
  // about 0.583.
  if (mx == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  h /= 6;
}

Color Color::HSVToRGB(float h, float s, float v) {
  // Wraps any hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  h = h - std::floor(h);
  s = std::clamp(s, 0.0f, 1.0f);
  const float x = h * 6, f = x - std::floor(x);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  // A tiny negative hue can round up to exactly 1 above, making x 6; the remainder brings it back
  // to sector 0.
  switch (static_cast<int>(x) % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace engine
