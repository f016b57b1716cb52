#pragma once
// An image the renderer samples. Texture coordinates follow the image rows: (0, 0) is the
// bottom-left corner, (1, 1) the top-right; texel centres sit at half-integer positions.
#include <memory>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  Texture() = default;
  explicit Texture(Image image, FilterMode filter = FilterMode::Bilinear, WrapMode wrap = WrapMode::Clamp)
      : m_Image(std::move(image)), m_Filter(filter), m_Wrap(wrap) {}

  static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {});
  // Null (after a logged error) when the file cannot be read.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);

  Image& GetImage() { return m_Image; }
  const Image& GetImage() const { return m_Image; }
  int Width() const { return m_Image.Width(); }
  int Height() const { return m_Image.Height(); }

  FilterMode Filter() const { return m_Filter; }
  WrapMode Wrap() const { return m_Wrap; }
  void SetFilter(FilterMode f) { m_Filter = f; }
  void SetWrap(WrapMode w) { m_Wrap = w; }

  // Transparent black for an empty texture; non-finite coordinates read as 0.
  Color Sample(float u, float v) const;
  Color Sample(Vector2 uv) const { return Sample(uv.x, uv.y); }

 private:
  Image m_Image;
  FilterMode m_Filter = FilterMode::Bilinear;
  WrapMode m_Wrap = WrapMode::Clamp;
};

}  // namespace engine
