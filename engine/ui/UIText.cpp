#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Font& UIText::FontToUse() const {
  if (font) return *font;
  return fontStyle == FontStyle::Bold ? Font::DefaultBold() : Font::Default();
}

const TextMetrics& UIText::Measure(float scale, float rectWidth) {
  Font& f = FontToUse();
  const float size = fontSize * scale;
  const bool widthMatters = shrinkToFit;
  if (text == m_LaidOutText && &f == m_LaidOutFont && size == m_LaidOutSize && shrinkToFit == m_LaidOutShrink &&
      (!widthMatters || rectWidth == m_LaidOutWidth))
    return m_Metrics;
  m_LaidOutText = text;  // reuses the buffer unless the text grew
  m_LaidOutFont = &f;
  m_LaidOutSize = size;
  m_LaidOutWidth = rectWidth;
  m_LaidOutShrink = shrinkToFit;
  m_PixelSize = std::isfinite(size) ? std::max(size, 0.0f) : 0.0f;
  m_Metrics = m_PixelSize >= 1 ? MeasureText(f, text, m_PixelSize) : TextMetrics{};
  if (shrinkToFit && m_Metrics.width > rectWidth && rectWidth > 0 && m_Metrics.width > 0) {
    // Glyph advances snap to pixels, so one proportional step can still overshoot a little.
    m_PixelSize = std::floor(m_PixelSize * rectWidth / m_Metrics.width);
    for (int i = 0; i < 4 && m_PixelSize >= 1; ++i) {
      m_Metrics = MeasureText(f, text, m_PixelSize);
      if (m_Metrics.width <= rectWidth) break;
      m_PixelSize -= 1;
    }
    if (m_PixelSize < 1) m_Metrics = TextMetrics{};
  }
  return m_Metrics;
}

void UIText::Draw(Image& target, const UIDrawArgs& args) {
  if (text.empty()) return;
  const Rect& r = args.rect;
  const TextMetrics& m = Measure(args.scale, r.width);
  if (m.lines == 0 || m_PixelSize < 1) return;
  const Color c = EffectiveColor(args.alpha);
  if (c.a <= 0) return;
  float x = r.x;
  if (alignment == TextAlign::Center) x = r.x + r.width * 0.5f;
  if (alignment == TextAlign::Right) x = r.XMax();
  float top = r.YMax();
  if (verticalAlignment == VerticalAlign::Middle) top = r.y + (r.height + m.height) * 0.5f;
  if (verticalAlignment == VerticalAlign::Bottom) top = r.y + m.height;
  const Vector2 baseline{x, top - m.ascent};
  TextOutline line;
  if (outline) {
    line.color = outlineColor * Color(1, 1, 1, c.a);
    line.width = std::max(outlineWidth * args.scale, 0.5f);
  }
  DrawText(target, FontToUse(), text, baseline, m_PixelSize, c, alignment, outline ? &line : nullptr);
}

}  // namespace engine::ui
