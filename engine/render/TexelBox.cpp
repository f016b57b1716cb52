/*
 * Scans each row inward from both ends and widens one box to the outermost texels with nonzero
 * alpha.
 */
#include "engine/render/TexelBox.h"

#include <algorithm>

namespace engine {

TexelBox ShownTexels(const Image& image) {
  TexelBox box{image.Width(), image.Height(), -1, -1};
  for (int y = 0; y < image.Height(); ++y) {
    const Color32* row = image.Row(y);
    int first = 0, last = image.Width() - 1;
    while (first <= last && row[first].a == 0) ++first;
    // A clear row must stop here: the next loop has no bound of its own.
    if (first > last) continue;
    while (row[last].a == 0) --last;
    box.x0 = std::min(box.x0, first);
    box.x1 = std::max(box.x1, last);
    box.y0 = std::min(box.y0, y);
    // Rows ascend, so the latest is the highest.
    box.y1 = y;
  }
  if (box.x1 < 0) return {};
  return box;
}

}  // namespace engine
