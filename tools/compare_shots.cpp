// Compares two screenshots of the same scene, as after a change to the renderer that
// should leave the picture as it was:
//
//   compare_shots <before.png> <after.png> [tolerance]
//
// Prints the largest difference in any channel, how many pixels differ by more than the
// tolerance (default 1), and how many of those lie away from an outline (no neighbour
// within two pixels that differs from the pixel by more than 24 in a channel in the
// "before" picture). Exits 1 when the sizes differ or a pixel away from an outline
// differs by more than the tolerance, 2 when a picture cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace {

int ChannelDiff(engine::Color32 a, engine::Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// True when the picture changes sharply within two pixels of (x, y).
bool NearOutline(const engine::Image& img, int x, int y) {
  constexpr int kReach = 2, kSharp = 24;
  const engine::Color32 c = img.Row(y)[x];
  for (int dy = -kReach; dy <= kReach; ++dy)
    for (int dx = -kReach; dx <= kReach; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= img.Width() || ny >= img.Height()) continue;
      if (ChannelDiff(c, img.Row(ny)[nx]) > kSharp) return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: compare_shots <before.png> <after.png> [tolerance]\n");
    return 2;
  }
  const int tolerance = argc > 3 ? std::atoi(argv[3]) : 1;
  engine::Image before, after;
  if (!before.LoadPng(argv[1]) || !after.LoadPng(argv[2])) {
    std::fprintf(stderr, "compare_shots: cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  if (before.Width() != after.Width() || before.Height() != after.Height()) {
    std::printf("sizes differ: %dx%d vs %dx%d\n", before.Width(), before.Height(), after.Width(), after.Height());
    return 1;
  }
  int maxDiff = 0;
  long over = 0, overInside = 0, worstInside = 0;
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x) {
      const int d = ChannelDiff(before.Row(y)[x], after.Row(y)[x]);
      maxDiff = std::max(maxDiff, d);
      if (d <= tolerance) continue;
      ++over;
      if (!NearOutline(before, x, y)) {
        ++overInside;
        worstInside = std::max<long>(worstInside, d);
      }
    }
  std::printf("max %d, %ld pixel(s) over %d, %ld of them away from an outline (worst %ld)\n", maxDiff, over, tolerance,
              overInside, worstInside);
  return overInside > 0 ? 1 : 0;
}
