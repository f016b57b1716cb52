/*
 * Renders glyphs through FreeType into 8-bit coverage bitmaps and keeps them, along with the
 * metrics of each pixel size, for later calls. Loading opens the library, then the face, then the
 * stroker; without a library or face the font still exists but its lookups give empty results.
 * GetGlyph and Metrics search their cache first and turn to FreeType on a miss. The face has one
 * current size at a time, so size changes and cache updates happen under one mutex.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  std::mutex mutex;
  int currentSize = 0;
  // Key: pixel size in the high bits, outline width in 1/64 pixel in the low bits.
  std::map<uint64_t, std::unordered_map<uint32_t, Glyph>> glyphs;
  std::map<int, SizeMetrics> metrics;
  Glyph empty;

  // The stroker and face were made from the library, so they are released before it. Each may be
  // null after a partial load.
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // Call with the mutex held. currentSize changes only on success, so a refused size is tried
  // again next time.
  bool SetSize(int size) {
    if (currentSize == size) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    currentSize = size;
    return true;
  }

  // A failed step leaves g without coverage. The caller has already put g in the cache, so that
  // glyph is not tried again.
  void Render(uint32_t codepoint, int size, int outline26_6, Glyph& g) {
    g.index = FT_Get_Char_Index(face, codepoint);
    if (!SetSize(size) || FT_Load_Glyph(face, g.index, FT_LOAD_NO_BITMAP) != 0) return;
    g.advance = static_cast<int>(face->glyph->advance.x);
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return;
    if (outline26_6 > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Stroker_Set(stroker, outline26_6, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // The radius is in 1/64 pixel like the outline width, and keeping the outside border gives
      // the glyph grown by that much.
      FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/0, /*destroy=*/1);
    }
    // On success the bitmap glyph replaces the outline glyph, which FreeType frees; on failure the
    // glyph stays as it was. Either way one FT_Done_Glyph is owed below.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
      auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
      const FT_Bitmap& bm = bitmapGlyph->bitmap;
      g.left = bitmapGlyph->left;
      g.top = bitmapGlyph->top;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.coverage.resize(static_cast<size_t>(g.width) * g.height);
      for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c)
          g.coverage[static_cast<size_t>(r) * g.width + c] = bm.buffer[r * bm.pitch + c];
    }
    FT_Done_Glyph(glyph);
  }
};

Font::Font(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadOrEmpty(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  // The constructor is private, so make_shared cannot reach it. The font owns the Impl from here
  // on, so early returns leak nothing.
  std::shared_ptr<Font> font(new Font(std::move(impl)));
  Impl& i = *font->m_Impl;
  if (FT_Init_FreeType(&i.library) != 0) {
    i.library = nullptr;
    Log::Error("Font: FreeType failed to start");
    return font;
  }
  if (FT_New_Face(i.library, path.c_str(), 0, &i.face) != 0) {
    i.face = nullptr;
    Log::Error("Font: cannot load '" + path + "'");
    return font;
  }
  // A font without a stroker still works: GetGlyph then treats every outline width as 0.
  if (FT_Stroker_New(i.library, &i.stroker) != 0) i.stroker = nullptr;
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto font = LoadOrEmpty(path);
  return font->Valid() ? font : nullptr;
}

Font& Font::Default() {
  static std::shared_ptr<Font> font = LoadOrEmpty(std::string(SPINDLE_FONTS_DIR) + "/DejaVuSans.ttf");
  return *font;
}

Font& Font::DefaultBold() {
  static std::shared_ptr<Font> font = LoadOrEmpty(std::string(SPINDLE_FONTS_DIR) + "/DejaVuSans-Bold.ttf");
  return *font;
}

bool Font::Valid() const { return m_Impl->face != nullptr; }

int Font::ClampSize(float pixelSize) {
  // lround has no defined result for NaN or infinity.
  if (!std::isfinite(pixelSize)) return 1;
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, float outlineWidth) {
  Impl& i = *m_Impl;
  if (!i.face) return i.empty;
  const int outline = i.stroker && std::isfinite(outlineWidth)
                          ? std::clamp(static_cast<int>(std::lround(outlineWidth * 64.0f)), 0, 64 * 64)
                          : 0;
  // Size 24 with outline 1.5 gives 24 in the high half and 96 in the low half. Widths that round
  // to the same 1/64 pixel share an entry.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint32_t>(outline);
  std::lock_guard lock(i.mutex);
  auto& bySize = i.glyphs[key];
  auto it = bySize.find(codepoint);
  if (it != bySize.end()) return it->second;
  // The returned reference stays good after the lock is gone: neither map moves its elements when
  // it grows, and entries are not removed.
  Glyph& g = bySize[codepoint];
  i.Render(codepoint, pixelSize, outline, g);
  return g;
}

Font::SizeMetrics Font::Metrics(int pixelSize) {
  Impl& i = *m_Impl;
  if (!i.face) return {};
  std::lock_guard lock(i.mutex);
  auto it = i.metrics.find(pixelSize);
  if (it != i.metrics.end()) return it->second;
  SizeMetrics m;
  if (i.SetSize(pixelSize)) {
    const FT_Size_Metrics& sm = i.face->size->metrics;
    m.ascent = static_cast<float>(sm.ascender) / 64.0f;
    m.descent = static_cast<float>(-sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    if (FT_IS_SCALABLE(i.face) && i.face->units_per_EM > 0) {
      const double scale = static_cast<double>(pixelSize) / i.face->units_per_EM;
      // With yMax 1900, 2048 units per em and size 32, the top is 29.69 pixels, rounded up to 30,
      // plus 1 makes 31.
      m.glyphTop = static_cast<int>(std::ceil(static_cast<double>(i.face->bbox.yMax) * scale)) + 1;
      m.glyphBottom = static_cast<int>(std::ceil(static_cast<double>(-i.face->bbox.yMin) * scale)) + 1;
    } else {
      m.glyphTop = m.glyphBottom = 4 * kMaxPixelSize;  // no box to go by: any row
    }
  }
  i.metrics[pixelSize] = m;
  return m;
}

int Font::Kerning(uint32_t leftIndex, uint32_t rightIndex, int pixelSize) {
  Impl& i = *m_Impl;
  if (!i.face || !FT_HAS_KERNING(i.face) || leftIndex == 0 || rightIndex == 0) return 0;
  FT_Vector delta{0, 0};
  std::lock_guard lock(i.mutex);
  if (FT_Get_Kerning(i.face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  // Unscaled font units to 26.6 pixels, rounded to whole pixels to keep glyphs on the grid.
  const double px = static_cast<double>(delta.x) * pixelSize / i.face->units_per_EM;
  // A delta of -150 units at size 24 and 2048 units per em is -1.76 pixels, rounded to -2 and
  // returned as -128.
  return static_cast<int>(std::lround(px)) * 64;
}

}  // namespace engine
