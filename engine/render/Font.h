#pragma once
// A TrueType face through FreeType, with rendered glyphs cached per pixel size (and per
// outline width), so drawing the same labels frame after frame renders and allocates
// nothing new. Safe to use from several threads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
 public:
  struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left column
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0, height = 0;
    int advance = 0;  // 26.6 fixed point
    uint32_t index = 0;
    std::vector<uint8_t> coverage;  // width * height, top row first
  };
  struct SizeMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is positive
    // How far any plain glyph's bitmap may reach above and below the baseline, in whole
    // pixels: the face's bounding box with a pixel each way for hinting. Outlines reach
    // further by their width.
    int glyphTop = 0, glyphBottom = 0;
  };

  // Null (after a logged error) when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // DejaVu Sans and DejaVu Sans Bold from SPINDLE_FONTS_DIR. Always an object; if the file
  // could not be loaded (logged once) it measures and draws nothing.
  static Font& Default();
  static Font& DefaultBold();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Valid() const;
  // Sizes are clamped to 1..kMaxPixelSize.
  static constexpr int kMaxPixelSize = 512;
  static int ClampSize(float pixelSize);

  // outlineWidth in pixels; 0 is the plain glyph, more is the glyph grown by that much.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, float outlineWidth = 0.0f);
  SizeMetrics Metrics(int pixelSize);
  // Pair adjustment in 26.6 fixed point (0 when the face has no kerning).
  int Kerning(uint32_t leftIndex, uint32_t rightIndex, int pixelSize);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  static std::shared_ptr<Font> LoadOrEmpty(const std::string& path);
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
