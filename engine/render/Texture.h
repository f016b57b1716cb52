#pragma once
// An image the renderer samples. Texture coordinates follow the image rows: (0, 0) is the
// bottom-left corner, (1, 1) the top-right; texel centres sit at half-integer positions.
#include <algorithm>
#include <memory>

#include "engine/render/FastMath.h"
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

// Sampling runs per pixel: inline so shaders can keep it in their loops.
namespace texture_detail {

// Keeps huge or non-finite coordinates from overflowing the integer texel maths.
inline float Tame(float t, WrapMode wrap) {
  if (!(t > -1e6f && t < 1e6f)) return 0.0f;
  return wrap == WrapMode::Repeat ? t - static_cast<float>(FloorToInt(t)) : std::clamp(t, -1.0f, 2.0f);
}

// i is within one texel of [0, size) by construction.
inline int WrapIndex(int i, int size, WrapMode wrap) {
  if (wrap == WrapMode::Repeat) return i < 0 ? i + size : (i >= size ? i - size : i);
  return std::clamp(i, 0, size - 1);
}

}  // namespace texture_detail

[[gnu::always_inline]] inline Color Texture::Sample(float u, float v) const {
  constexpr float kInv255 = 1.0f / 255.0f;
  const int w = m_Image.Width(), h = m_Image.Height();
  if (w == 0 || h == 0) return Color::Clear();
  u = texture_detail::Tame(u, m_Wrap);
  v = texture_detail::Tame(v, m_Wrap);
  if (m_Filter == FilterMode::Point) {
    const int x = texture_detail::WrapIndex(FloorToInt(u * static_cast<float>(w)), w, m_Wrap);
    const int y = texture_detail::WrapIndex(FloorToInt(v * static_cast<float>(h)), h, m_Wrap);
    const Color32 c = m_Image.Row(y)[x];
    return {c.r * kInv255, c.g * kInv255, c.b * kInv255, c.a * kInv255};
  }
  const float fx = u * static_cast<float>(w) - 0.5f, fy = v * static_cast<float>(h) - 0.5f;
  int x0 = FloorToInt(fx), y0 = FloorToInt(fy);
  // Weights in 1/256 steps: integer maths that the compiler keeps in vector registers.
  const int wx = static_cast<int>((fx - static_cast<float>(x0)) * 256.0f + 0.5f);
  const int wy = static_cast<int>((fy - static_cast<float>(y0)) * 256.0f + 0.5f);
  const int x1 = texture_detail::WrapIndex(x0 + 1, w, m_Wrap), y1 = texture_detail::WrapIndex(y0 + 1, h, m_Wrap);
  x0 = texture_detail::WrapIndex(x0, w, m_Wrap);
  y0 = texture_detail::WrapIndex(y0, h, m_Wrap);
  const Color32* r0 = m_Image.Row(y0);
  const Color32* r1 = m_Image.Row(y1);
  const Color32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
  const int ix = 256 - wx, iy = 256 - wy;
  auto mix = [&](int ca, int cb, int cc, int cd) {
    const int bottom = ca * ix + cb * wx, top = cc * ix + cd * wx;
    return static_cast<float>(bottom * iy + top * wy) * (kInv255 / 65536.0f);
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

}  // namespace engine
