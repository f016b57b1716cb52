#pragma once
// Pictures for comparing two drawings byte for byte: a busy background whose every
// channel varies, and a count of the differing pixels with the first one's place.
#include <string>

#include "engine/render/Image.h"

namespace pixel_diff {

inline engine::Image Background(int w, int h) {
  engine::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y,
                   {static_cast<uint8_t>(x * 5 + y), static_cast<uint8_t>(y * 7), static_cast<uint8_t>(x ^ y),
                    static_cast<uint8_t>((x * 3 + y * 13) % 256)});
  return img;
}

// Empty when the images are the same, else how many pixels differ and where the first is.
inline std::string Differences(const engine::Image& got, const engine::Image& expected) {
  int wrong = 0, fx = -1, fy = -1;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (got.GetPixel(x, y) != expected.GetPixel(x, y) && wrong++ == 0) {
        fx = x;
        fy = y;
      }
  if (wrong == 0) return {};
  return std::to_string(wrong) + " pixels differ, the first at " + std::to_string(fx) + "," + std::to_string(fy);
}

}  // namespace pixel_diff
