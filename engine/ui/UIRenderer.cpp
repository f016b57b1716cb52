/*
 * Turns the collected elements into pixels in two phases. Prepare runs on one thread and fills the
 * item list and the per-band save buffers; DrawBand then only reads that list and writes to its
 * own band and buffer, which is what lets bands run in parallel. Prepare must therefore finish
 * before any band starts, and the graphics must stay alive until the last band ends, because items
 * hold plain pointers.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

// Strict comparisons: rects that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

// Rounds down while ClampUp rounds up, so a span from 2.3 to 5.1 becomes pixels 2 up to but
// excluding 6 and covers every pixel it touches.
int Clamp(float v, int lo, int hi) { return std::clamp(static_cast<int>(std::floor(v)), lo, hi); }
int ClampUp(float v, int lo, int hi) { return std::clamp(static_cast<int>(std::ceil(v)), lo, hi); }

}  // namespace

UIRenderer& UIRenderer::Get() {
  static UIRenderer r;
  return r;
}

void UIRenderer::Draw(Image& screen, const RowBands& bands) {
  Prepare(screen, bands.Count());
  if (m_Items.empty()) return;
  bands.Draw(screen, [this](Image& band, int index) { DrawBand(band, index); });
}

void UIRenderer::Prepare(const Image& screen, int bandCount) {
  m_Items.clear();
  // Only grows, and only here: resizing while bands draw would move buffers they hold references
  // to.
  if (m_Saved.size() < static_cast<size_t>(std::max(bandCount, 0))) m_Saved.resize(static_cast<size_t>(bandCount));
  if (screen.Width() <= 0 || screen.Height() <= 0) return;
  m_Collector.Collect(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const Rect whole{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  for (const UIElement& e : m_Collector.Elements()) {
    if (e.alpha <= 0 || !Overlaps(e.rect, e.clip)) continue;
    Item item{e.graphic, {e.rect, e.alpha, e.scale}, e.clip, {}, false};
    // The order matters: Prepare may build a layout that DrawsSomething, DrawBounds and the
    // parallel Draw calls then rely on.
    item.graphic->Prepare(item.args);
    if (!item.graphic->DrawsSomething(item.args)) continue;
    // A clip that holds the whole screen cannot cut anything visible, so the bounds are not asked
    // for and the item takes the direct path.
    if (!Encloses(e.clip, whole)) {
      item.bounds = item.graphic->DrawBounds(item.args);
      item.clipped = !Encloses(e.clip, item.bounds);
    }
    m_Items.push_back(item);
  }
}

void UIRenderer::DrawBand(Image& band, int bandIndex) {
  if (bandIndex < 0 || static_cast<size_t>(bandIndex) >= m_Saved.size()) {
    Log::Error("UIRenderer: band " + std::to_string(bandIndex) + " was not prepared; the interface is not drawn in it");
    return;
  }
  std::vector<Color32>& saved = m_Saved[static_cast<size_t>(bandIndex)];
  for (const Item& item : m_Items) {
    if (item.clipped)
      DrawClipped(band, item, saved);
    else
      item.graphic->Draw(band, item.args);
  }
}

// Saves the pixels under the item's bounds, lets it draw freely, then copies back those outside
// the clip. This relies on DrawBounds covering every pixel Draw touches; anything beyond it would
// stay on screen.
void UIRenderer::DrawClipped(Image& band, const Item& item, std::vector<Color32>& saved) {
  const Rect& bounds = item.bounds;
  const Rect& clip = item.clip;
  const int w = band.Width(), h = band.Height();
  const int x0 = Clamp(bounds.x, 0, w), x1 = ClampUp(bounds.XMax(), 0, w);
  if (x1 <= x0 || ClampUp(bounds.YMax(), 0, h) <= Clamp(bounds.y, 0, h)) return;
  // Only the band's rows are saved and put back; no other rows change in this band.
  const int rowBegin = band.DrawRowBegin(), rowEnd = band.DrawRowEnd();
  const int y0 = Clamp(bounds.y, rowBegin, rowEnd), y1 = ClampUp(bounds.YMax(), rowBegin, rowEnd);
  // The bounds are on screen but miss this band, so there is nothing to save or restore.
  if (y1 <= y0) {
    item.graphic->Draw(band, item.args);
    return;
  }
  const size_t rowLen = static_cast<size_t>(x1 - x0);
  // Never shrinks, so the buffer may be longer than this item needs; rows are packed rowLen apart
  // from its start.
  saved.resize(std::max(saved.size(), rowLen * static_cast<size_t>(y1 - y0)));
  for (int y = y0; y < y1; ++y) std::copy_n(band.Row(y) + x0, rowLen, saved.data() + rowLen * (y - y0));
  item.graphic->Draw(band, item.args);
  // A pixel belongs to the clip when its centre does, as everywhere in the 2D drawing.
  const int cx0 = std::clamp(static_cast<int>(std::ceil(clip.x - 0.5f)), x0, x1);
  // The end is exclusive: a clip from 10.5 to 20.5 keeps pixels 10 to 19, and one starting at 20.5
  // takes over at 20.
  const int cx1 = std::clamp(static_cast<int>(std::ceil(clip.XMax() - 0.5f)), x0, x1);
  const int cy0 = std::clamp(static_cast<int>(std::ceil(clip.y - 0.5f)), y0, y1);
  const int cy1 = std::clamp(static_cast<int>(std::ceil(clip.YMax() - 0.5f)), y0, y1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = band.Row(y);
    const Color32* kept = saved.data() + rowLen * (y - y0);
    if (y < cy0 || y >= cy1) {
      std::copy_n(kept, rowLen, row + x0);
      continue;
    }
    // With saved columns 0 to 99 and a clip of 10 to 59, columns 0 to 9 and 60 to 99 are put back.
    // A clip that misses the columns gives cx0 equal to cx1, and the two copies restore the whole
    // row.
    std::copy(kept, kept + (cx0 - x0), row + x0);
    std::copy(kept + (cx1 - x0), kept + rowLen, row + cx1);
  }
}

}  // namespace engine::ui
