#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

int Clamp(float v, int hi) { return std::clamp(static_cast<int>(std::floor(v)), 0, hi); }
int ClampUp(float v, int hi) { return std::clamp(static_cast<int>(std::ceil(v)), 0, hi); }

}  // namespace

UIRenderer& UIRenderer::Get() {
  static UIRenderer r;
  return r;
}

void UIRenderer::Draw(Image& screen) {
  if (screen.Width() <= 0 || screen.Height() <= 0) return;
  m_Collector.Collect(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const Rect whole{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  for (const UIElement& e : m_Collector.Elements()) {
    if (e.alpha <= 0 || !Overlaps(e.rect, e.clip)) continue;
    const UIDrawArgs args{e.rect, e.alpha, e.scale};
    if (Encloses(e.clip, whole)) {
      e.graphic->Draw(screen, args);
      continue;
    }
    const Rect bounds = e.graphic->DrawBounds(args);
    if (Encloses(e.clip, bounds))
      e.graphic->Draw(screen, args);
    else
      DrawClipped(screen, e, bounds);
  }
}

void UIRenderer::DrawClipped(Image& screen, const UIElement& e, const Rect& bounds) {
  const int w = screen.Width(), h = screen.Height();
  const int x0 = Clamp(bounds.x, w), x1 = ClampUp(bounds.XMax(), w);
  const int y0 = Clamp(bounds.y, h), y1 = ClampUp(bounds.YMax(), h);
  if (x1 <= x0 || y1 <= y0) return;
  const size_t rowLen = static_cast<size_t>(x1 - x0);
  m_Saved.resize(std::max(m_Saved.size(), rowLen * static_cast<size_t>(y1 - y0)));
  for (int y = y0; y < y1; ++y) std::copy_n(screen.Row(y) + x0, rowLen, m_Saved.data() + rowLen * (y - y0));
  e.graphic->Draw(screen, {e.rect, e.alpha, e.scale});
  // A pixel belongs to the clip when its centre does, as everywhere in the 2D drawing.
  const int cx0 = std::clamp(static_cast<int>(std::ceil(e.clip.x - 0.5f)), x0, x1);
  const int cx1 = std::clamp(static_cast<int>(std::ceil(e.clip.XMax() - 0.5f)), x0, x1);
  const int cy0 = std::clamp(static_cast<int>(std::ceil(e.clip.y - 0.5f)), y0, y1);
  const int cy1 = std::clamp(static_cast<int>(std::ceil(e.clip.YMax() - 0.5f)), y0, y1);
  for (int y = y0; y < y1; ++y) {
    Color32* row = screen.Row(y);
    const Color32* saved = m_Saved.data() + rowLen * (y - y0);
    if (y < cy0 || y >= cy1) {
      std::copy_n(saved, rowLen, row + x0);
      continue;
    }
    std::copy(saved, saved + (cx0 - x0), row + x0);
    std::copy(saved + (cx1 - x0), saved + rowLen, row + cx1);
  }
}

}  // namespace engine::ui
