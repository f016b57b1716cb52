/*
 * Draws a set of pictures, each turned a quarter, enlarged and tinted through its alpha, into a
 * grid of equal cells filled row by row from the top left.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace silhouettes {

engine::Image MakeContactSheet(const std::vector<engine::Image>& pictures, int columns) {
  if (pictures.empty() || columns <= 0) return {};
  constexpr int kGap = 6, kZoom = 2;
  int cw = 0, ch = 0;
  for (const auto& p : pictures) {
    // The quarter turn swaps the sides, so a cell's width comes from the picture heights.
    cw = std::max(cw, p.Height() * kZoom);
    ch = std::max(ch, p.Width() * kZoom);
  }
  const int n = static_cast<int>(pictures.size());
  // Rounds up: 7 pictures in 6 columns give (7 + 5) / 6 = 2 rows.
  const int cols = std::min(columns, n), rows = (n + cols - 1) / cols;
  engine::Image sheet(kGap + cols * (cw + kGap), kGap + rows * (ch + kGap), {40, 40, 46, 255});
  const engine::Color32 frame{70, 70, 80, 255};
  for (int k = 0; k < n; ++k) {
    const engine::Image& p = pictures[static_cast<size_t>(k)];
    // Row 0 is the bottom: lay the first picture out at the top left.
    const int ox = kGap + (k % cols) * (cw + kGap);
    const int oy = sheet.Height() - (kGap + (k / cols + 1) * (ch + kGap)) + kGap;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        // Stood upright, base down: the piece's base is the picture's right-hand side.
        const int px = p.Width() - 1 - y / kZoom, py = x / kZoom;
        // Cells fit the largest picture; beyond the edge of a smaller one, alpha 0 leaves the
        // plain frame colour.
        const int a = px >= 0 && py < p.Height() ? p.GetPixel(px, py).a : 0;
        const auto mix = [a](int bg, int fg) { return static_cast<uint8_t>((bg * (255 - a) + fg * a) / 255); };
        sheet.SetPixel(ox + x, oy + y, {mix(frame.r, 235), mix(frame.g, 215), mix(frame.b, 170), 255});
      }
  }
  return sheet;
}

}  // namespace silhouettes
