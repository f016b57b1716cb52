#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// A NaN size or width matches itself, so a second call with the same arguments always
// finds the layout already made and writes nothing.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

Font& UIText::FontToUse() const {
  if (font) return *font;
  return fontStyle == FontStyle::Bold ? Font::DefaultBold() : Font::Default();
}

const TextMetrics& UIText::Measure(float scale, float rectWidth) {
  Font& f = FontToUse();
  const float size = fontSize * scale;
  // Width changes the result only when shrinking, so resizing the rect of any other label does not
  // measure it again.
  const bool widthMatters = shrinkToFit;
  if (text == m_LaidOutText && &f == m_LaidOutFont && Same(size, m_LaidOutSize) && shrinkToFit == m_LaidOutShrink &&
      (!widthMatters || Same(rectWidth, m_LaidOutWidth)))
    return m_Metrics;
  m_LaidOutText = text;  // reuses the buffer unless the text grew
  m_LaidOutFont = &f;
  m_LaidOutSize = size;
  m_LaidOutWidth = rectWidth;
  m_LaidOutShrink = shrinkToFit;
  // A negative, NaN or infinite size becomes 0, and anything under one pixel gets empty metrics,
  // which Draw skips.
  m_PixelSize = std::isfinite(size) ? std::max(size, 0.0f) : 0.0f;
  m_Metrics = m_PixelSize >= 1 ? MeasureText(f, text, m_PixelSize) : TextMetrics{};
  // Text 300 wide at 40 pixels in a rect of 200 goes to floor(40 * 200 / 300) = 26. A rect with no
  // width leaves the size as it is.
  if (shrinkToFit && m_Metrics.width > rectWidth && rectWidth > 0 && m_Metrics.width > 0) {
    // Glyph advances snap to pixels, so one proportional step can still overshoot a little.
    m_PixelSize = std::floor(m_PixelSize * rectWidth / m_Metrics.width);
    // Each try that is still too wide takes off one pixel, with at most four measurements.
    for (int i = 0; i < 4 && m_PixelSize >= 1; ++i) {
      m_Metrics = MeasureText(f, text, m_PixelSize);
      if (m_Metrics.width <= rectWidth) break;
      m_PixelSize -= 1;
    }
    if (m_PixelSize < 1) m_Metrics = TextMetrics{};
  }
  return m_Metrics;
}

Vector2 UIText::Baseline(const Rect& r, const TextMetrics& m) const {
  // x is the point the text is aligned to, not its left edge; DrawText receives the alignment and
  // places the lines around it.
  float x = r.x;
  if (alignment == TextAlign::Center) x = r.x + r.width * 0.5f;
  if (alignment == TextAlign::Right) x = r.XMax();
  float top = r.YMax();
  // y grows upward. A rect from 0 to 100 with text 40 high and an ascent of 30 has its top at 70
  // and its baseline at 40.
  if (verticalAlignment == VerticalAlign::Middle) top = r.y + (r.height + m.height) * 0.5f;
  if (verticalAlignment == VerticalAlign::Bottom) top = r.y + m.height;
  return {x, top - m.ascent};
}

Rect UIText::DrawBounds(const UIDrawArgs& args) {
  const Rect& r = args.rect;
  const TextMetrics& m = Measure(args.scale, r.width);
  const Vector2 b = Baseline(r, m);
  float left = b.x;
  if (alignment == TextAlign::Center) left = b.x - m.width * 0.5f;
  if (alignment == TextAlign::Right) left = b.x - m.width;
  // Glyphs may overhang their advances a little; outlines grow them.
  const float pad = (outline ? outlineWidth * args.scale : 0.0f) + m_PixelSize * 0.25f + 2.0f;
  const float top = b.y + m.ascent;
  // Takes in both the text and the rect, because text that is not shrunk can be wider than its
  // rect.
  const float x0 = std::min(left, r.x) - pad, y0 = std::min(top - m.height, r.y) - pad;
  const float x1 = std::max(left + m.width, r.XMax()) + pad, y1 = std::max(top, r.YMax()) + pad;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UIText::DrawsSomething(const UIDrawArgs& args) const {
  // A clear colour clears the outline too: it takes the text's alpha.
  return !text.empty() && !(EffectiveColor(args.alpha).a <= 0);
}

void UIText::Draw(Image& target, const UIDrawArgs& args) {
  if (text.empty()) return;
  const Rect& r = args.rect;
  const TextMetrics& m = Measure(args.scale, r.width);
  if (m.lines == 0 || m_PixelSize < 1) return;
  const Color c = EffectiveColor(args.alpha);
  if (c.a <= 0) return;
  const Vector2 baseline = Baseline(r, m);
  TextOutline line;
  if (outline) {
    // White with the text's alpha scales only the outline's opacity, so it fades with the label
    // and keeps its own colour.
    line.color = outlineColor * Color(1, 1, 1, c.a);
    line.width = std::max(outlineWidth * args.scale, 0.5f);
  }
  DrawText(target, FontToUse(), text, baseline, m_PixelSize, c, alignment, outline ? &line : nullptr);
}

}  // namespace engine::ui
