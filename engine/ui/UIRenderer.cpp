#include "engine/ui/UIRenderer.h"

namespace engine::ui {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

}  // namespace

UIRenderer& UIRenderer::Get() {
  static UIRenderer r;
  return r;
}

void UIRenderer::Draw(Image& screen) {
  if (screen.Width() <= 0 || screen.Height() <= 0) return;
  m_Collector.Collect(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  for (const UIElement& e : m_Collector.Elements()) {
    if (e.alpha <= 0 || !Overlaps(e.rect, e.clip)) continue;
    e.graphic->Draw(screen, {e.rect, e.alpha, e.scale});
  }
}

}  // namespace engine::ui
