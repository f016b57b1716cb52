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

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool Empty() const { return m_Width == 0 || m_Height == 0; }

  // Changes the size; the contents become `fill`. Keeps the allocation when it is big enough.
  bool Resize(int width, int height, Color32 fill = {});

  // Coordinates outside the image are clamped to the nearest edge pixel.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);

  std::span<const Color32> GetPixels() const { return m_Pixels; }
  std::span<Color32> Pixels() { return m_Pixels; }
  // Needs exactly Width() * Height() pixels; otherwise logs and leaves the image unchanged.
  bool SetPixels(std::span<const Color32> pixels);
  void Fill(Color32 c);

  Color32* Row(int y) { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }
  const Color32* Row(int y) const { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }

  // Decodes PNG (or any format stb_image reads). On failure logs, returns false and
  // leaves the image as it was.
  bool LoadPng(const std::string& path);
  bool LoadPngFromMemory(std::span<const uint8_t> bytes);
  bool SavePng(const std::string& path) const;
  // Empty on failure.
  std::vector<uint8_t> EncodePng() const;

  bool operator==(const Image& o) const {
    return m_Width == o.m_Width && m_Height == o.m_Height && m_Pixels == o.m_Pixels;
  }

 private:
  bool AdoptDecoded(unsigned char* data, int width, int height, const std::string& what);

  int m_Width = 0;
  int m_Height = 0;
  std::vector<Color32> m_Pixels;
};

}  // namespace engine
