#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/CoverageSimd.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Width of one line in 26.6 units, by advances and kerning.
int LineWidth(Font& font, std::string_view line, int size) {
  int pen = 0;
  uint32_t previous = 0, cp = 0;
  for (size_t i = 0; NextCodepoint(line, i, cp);) {
    const Font::Glyph& g = font.GetGlyph(cp, size);
    pen += font.Kerning(previous, g.index, size) + g.advance;
    previous = g.index;
  }
  return pen;
}

void BlitGlyph(Image& target, const Font::Glyph& g, int penX, int baselineY, Color color) {
  const int x0 = penX + g.left;
  // Bitmap row r lands on screen row top - r: only the rows the target lets drawing change.
  const int top = baselineY + g.top - 1;
  const int rFirst = std::max(0, top - (target.DrawRowEnd() - 1)),
            rEnd = std::min(g.height, top - target.DrawRowBegin() + 1);
  const int cFirst = std::max(0, -x0), cEnd = std::min(g.width, target.Width() - x0);
  if (cFirst >= cEnd || rFirst >= rEnd) return;
  // Each bitmap row lands one screen row lower; all of them in one call.
  BlendCoverageRows(target.Row(top - rFirst) + x0 + cFirst, -static_cast<ptrdiff_t>(target.Width()),
                    &g.coverage[static_cast<size_t>(rFirst) * g.width + cFirst], g.width, cEnd - cFirst, rEnd - rFirst,
                    color);
}

void DrawLine(Image& target, Font& font, std::string_view line, int startX, int baselineY, int size, Color color,
              float outline) {
  int pen = startX * 64;
  uint32_t previous = 0, cp = 0;
  for (size_t i = 0; NextCodepoint(line, i, cp);) {
    const Font::Glyph& plain = font.GetGlyph(cp, size);
    pen += font.Kerning(previous, plain.index, size);
    const Font::Glyph& g = outline > 0 ? font.GetGlyph(cp, size, outline) : plain;
    BlitGlyph(target, g, (pen + 32) >> 6, baselineY, color);
    pen += plain.advance;
    previous = plain.index;
  }
}

template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  int index = 0;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    fn(index++, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

TextMetrics MeasureText(Font& font, std::string_view utf8, float pixelSize) {
  TextMetrics m;
  if (!font.Valid()) return m;
  const int size = Font::ClampSize(pixelSize);
  const Font::SizeMetrics sm = font.Metrics(size);
  int widest = 0;
  ForEachLine(utf8, [&](int index, std::string_view line) {
    widest = std::max(widest, LineWidth(font, line, size));
    m.lines = index + 1;
  });
  m.width = static_cast<float>(widest) / 64.0f;
  m.ascent = sm.ascent;
  m.descent = sm.descent;
  m.lineHeight = sm.lineHeight;
  m.height = sm.ascent + sm.descent + static_cast<float>(m.lines - 1) * sm.lineHeight;
  return m;
}

void DrawText(Image& target, Font& font, std::string_view utf8, Vector2 position, float pixelSize, Color color,
              TextAlign align, const TextOutline* outline) {
  if (!font.Valid() || utf8.empty() || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const int size = Font::ClampSize(pixelSize);
  const Font::SizeMetrics metrics = font.Metrics(size);
  // Rows a line's glyphs may cover around its baseline; a line that cannot reach the rows
  // the target lets drawing change is skipped whole, its glyphs not even looked up.
  const float grow = outline && outline->width > 0 ? std::min(outline->width, 4096.0f) : 0.0f;
  const int reach = static_cast<int>(std::ceil(grow)) + 1;
  const float lineHeight = metrics.lineHeight;
  ForEachLine(utf8, [&](int index, std::string_view line) {
    const int baseline = static_cast<int>(std::lround(position.y - static_cast<float>(index) * lineHeight));
    const int64_t b = baseline;
    if (b + metrics.glyphTop + reach <= target.DrawRowBegin() || b - metrics.glyphBottom - reach >= target.DrawRowEnd())
      return;
    const float width = static_cast<float>(LineWidth(font, line, size)) / 64.0f;
    const float shift = align == TextAlign::Center ? width * 0.5f : align == TextAlign::Right ? width : 0.0f;
    const int startX = static_cast<int>(std::lround(position.x - shift));
    // The whole line's outline first, so no outline covers a neighbouring glyph's fill.
    if (outline && outline->width > 0)
      DrawLine(target, font, line, startX, baseline, size, outline->color, outline->width);
    DrawLine(target, font, line, startX, baseline, size, color, 0.0f);
  });
}

}  // namespace engine
