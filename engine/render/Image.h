#pragma once
// RGBA8 pixels in memory. Row 0 is the BOTTOM row and y grows upwards, the
// convention of the phone engines the game was written for: GetPixels()[y * width + x]
// is the pixel at column x, row y counted from the bottom. PNG files store the top
// row first, so loading and saving flip rows; nothing else ever does.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Image {
 public:
  // Larger images are refused: 16384 x 16384 is already a gigabyte of pixels.
  static constexpr int kMaxSide = 16384;

  Image() = default;
  Image(int width, int height, Color32 fill = {});

  // Rows [rowBegin, rowEnd) of `whole` (clamped to its rows) as an image of its own that
  // allocates nothing: drawing into it writes into `whole`, only inside those rows. It must
  // not outlive `whole` nor a change of its size. A copy of a band is a band of the same image.
  static Image RowBand(Image& whole, int rowBegin, int rowEnd);

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool Empty() const { return m_Width == 0 || m_Height == 0; }
  // The rows drawing may change: all of them, or a band's.
  int DrawRowBegin() const { return m_RowBegin; }
  int DrawRowEnd() const { return m_RowEnd; }
  // Narrows [y0, y1) to the rows drawing may change.
  void ClampToDrawRows(int& y0, int& y1) const {
    y0 = y0 < m_RowBegin ? m_RowBegin : y0;
    y1 = y1 > m_RowEnd ? m_RowEnd : y1;
  }
  bool IsRowBand() const { return m_Whole != nullptr; }

  // Changes the size; the contents become `fill`. Keeps the allocation when it is big enough.
  // A row band refuses (logged).
  bool Resize(int width, int height, Color32 fill = {});

  // Coordinates outside the image are clamped to the nearest edge pixel. A row band sets
  // nothing outside its rows.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);

  // Every pixel, a band's included.
  std::span<const Color32> GetPixels() const { return {Data(), PixelCount()}; }
  std::span<Color32> Pixels() { return {Data(), PixelCount()}; }
  // Needs exactly Width() * Height() pixels; otherwise logs and leaves the image unchanged.
  // A row band refuses (logged).
  bool SetPixels(std::span<const Color32> pixels);
  // A row band fills its own rows.
  void Fill(Color32 c);

  Color32* Row(int y) { return Data() + static_cast<size_t>(y) * m_Width; }
  const Color32* Row(int y) const { return Data() + static_cast<size_t>(y) * m_Width; }

  // Decodes PNG (or any format stb_image reads). On failure logs, returns false and
  // leaves the image as it was. Files loaded before are not decoded again while their
  // bytes are the same (a few megabytes of recent pictures are kept).
  bool LoadPng(const std::string& path);
  bool LoadPngFromMemory(std::span<const uint8_t> bytes);
  bool SavePng(const std::string& path) const;
  // Empty on failure.
  std::vector<uint8_t> EncodePng() const;

  bool operator==(const Image& o) const;

 private:
  bool AdoptDecoded(unsigned char* data, int width, int height, const std::string& what);
  Color32* Data() { return m_Whole ? m_Whole->m_Pixels.data() : m_Pixels.data(); }
  const Color32* Data() const { return m_Whole ? m_Whole->m_Pixels.data() : m_Pixels.data(); }
  size_t PixelCount() const { return static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height); }
  bool RefuseOnBand(const char* what) const;

  int m_Width = 0;
  int m_Height = 0;
  int m_RowBegin = 0, m_RowEnd = 0;
  std::vector<Color32> m_Pixels;
  Image* m_Whole = nullptr;  // set on a row band: the image whose pixels it draws into
};

}  // namespace engine
