#pragma once
// Lines of UTF-8 text drawn into an image. `position` is on the baseline of the first
// line: its left end, centre or right end depending on the alignment. Lines break at '\n'
// and stack downwards (y is up). Glyph origins snap to whole pixels so text stays crisp.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextOutline {
  Color color = Color::Black();
  float width = 2.0f;  // pixels
};

struct TextMetrics {
  float width = 0;       // widest line, by advances
  float height = 0;      // top of the first line's ascent to the bottom of the last line's descent
  float ascent = 0;      // above the first baseline
  float descent = 0;     // below the last baseline
  float lineHeight = 0;  // baseline to baseline
  int lines = 0;
};

TextMetrics MeasureText(Font& font, std::string_view utf8, float pixelSize);

void DrawText(Image& target, Font& font, std::string_view utf8, Vector2 position, float pixelSize, Color color,
              TextAlign align = TextAlign::Left, const TextOutline* outline = nullptr);

}  // namespace engine
