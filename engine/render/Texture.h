#pragma once
// An image the renderer samples. Texture coordinates follow the image rows: (0, 0) is the
// bottom-left corner, (1, 1) the top-right; texel centres sit at half-integer positions.
#include <algorithm>
#include <bit>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Simd.h"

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
  [[gnu::always_inline]] inline Color Sample(float u, float v) const;
  [[gnu::always_inline]] Color Sample(Vector2 uv) const { return Sample(uv.x, uv.y); }
  // True when every texel Sample(u, v) would read has alpha 0, so the sample comes out fully
  // transparent: sprite drawing skips those pixels without filtering them.
  [[gnu::always_inline]] inline bool SampleIsClear(float u, float v) const;

 private:
  Image m_Image;
  FilterMode m_Filter = FilterMode::Bilinear;
  WrapMode m_Wrap = WrapMode::Clamp;
};

// Sampling runs per pixel: inline so shaders can keep it in their loops.
namespace texture_detail {

// i is within one texel of [0, size) by construction (Repeat) or anywhere (Clamp).
inline int WrapIndex(int i, int size, WrapMode wrap) {
  if (wrap == WrapMode::Repeat) return i < 0 ? i + size : (i >= size ? i - size : i);
  return std::clamp(i, 0, size - 1);
}

inline simd::f32x4 TexelToFloat(const Color32& c) {
#if defined(__SSE2__)
  const int packed = std::bit_cast<int>(c);
  const __m128i zero = _mm_setzero_si128();
  const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero), zero);
  return _mm_cvtepi32_ps(wide);
#else
  return simd::ToFloat(simd::i32x4{c.r, c.g, c.b, c.a});
#endif
}

// The texture coordinates Sample reads: wrapped into [0, 1) under Repeat, kept within one
// texture of the edges under Clamp. Huge or non-finite coordinates read as 0, since they
// would overflow the integer texel maths.
inline simd::f32x4 PlaceUV(float u, float v, WrapMode wrap) {
  using namespace simd;
  f32x4 uv{u, v, 0, 0};
  uv = Select((uv > Splat(-1e6f)) & (uv < Splat(1e6f)), uv, Splat(0.0f));
  if (wrap == WrapMode::Repeat) return uv - ToFloat(FloorInt(uv));
  return Max(Min(uv, Splat(2.0f)), Splat(-1.0f));
}

}  // namespace texture_detail

inline Color Texture::Sample(float u, float v) const {
  using namespace simd;
  const int w = m_Image.Width(), h = m_Image.Height();
  if (w == 0 || h == 0) return Color::Clear();
  const f32x4 uv = texture_detail::PlaceUV(u, v, m_Wrap);
  const f32x4 size{static_cast<float>(w), static_cast<float>(h), 0, 0};
  constexpr float kInv255 = 1.0f / 255.0f;
  if (m_Filter == FilterMode::Point) {
    const i32x4 texel = FloorInt(uv * size);
    const int x = texture_detail::WrapIndex(texel[0], w, m_Wrap), y = texture_detail::WrapIndex(texel[1], h, m_Wrap);
    const f32x4 c = texture_detail::TexelToFloat(m_Image.Row(y)[x]) * Splat(kInv255);
    return {c[0], c[1], c[2], c[3]};
  }
  const f32x4 f = uv * size - Splat(0.5f);
  const i32x4 i0 = FloorInt(f);
  const f32x4 t = f - ToFloat(i0);
  const int x0 = texture_detail::WrapIndex(i0[0], w, m_Wrap), x1 = texture_detail::WrapIndex(i0[0] + 1, w, m_Wrap);
  const int y0 = texture_detail::WrapIndex(i0[1], h, m_Wrap), y1 = texture_detail::WrapIndex(i0[1] + 1, h, m_Wrap);
  const Color32* r0 = m_Image.Row(y0);
  const Color32* r1 = m_Image.Row(y1);
  const f32x4 tx = Splat(t[0]), ty = Splat(t[1]);
  const f32x4 bottom =
      texture_detail::TexelToFloat(r0[x0]) * (Splat(1.0f) - tx) + texture_detail::TexelToFloat(r0[x1]) * tx;
  const f32x4 top =
      texture_detail::TexelToFloat(r1[x0]) * (Splat(1.0f) - tx) + texture_detail::TexelToFloat(r1[x1]) * tx;
  const f32x4 c = (bottom * (Splat(1.0f) - ty) + top * ty) * Splat(kInv255);
  return {c[0], c[1], c[2], c[3]};
}

inline bool Texture::SampleIsClear(float u, float v) const {
  using namespace simd;
  const int w = m_Image.Width(), h = m_Image.Height();
  if (w == 0 || h == 0) return true;
  // The same coordinates and texels as Sample.
  const f32x4 uv = texture_detail::PlaceUV(u, v, m_Wrap);
  const f32x4 size{static_cast<float>(w), static_cast<float>(h), 0, 0};
  if (m_Filter == FilterMode::Point) {
    const i32x4 texel = FloorInt(uv * size);
    const int x = texture_detail::WrapIndex(texel[0], w, m_Wrap), y = texture_detail::WrapIndex(texel[1], h, m_Wrap);
    return m_Image.Row(y)[x].a == 0;
  }
  const i32x4 i0 = FloorInt(uv * size - Splat(0.5f));
  const int x0 = texture_detail::WrapIndex(i0[0], w, m_Wrap), x1 = texture_detail::WrapIndex(i0[0] + 1, w, m_Wrap);
  const int y0 = texture_detail::WrapIndex(i0[1], h, m_Wrap), y1 = texture_detail::WrapIndex(i0[1] + 1, h, m_Wrap);
  const Color32* r0 = m_Image.Row(y0);
  const Color32* r1 = m_Image.Row(y1);
  return (r0[x0].a | r0[x1].a | r1[x0].a | r1[x1].a) == 0;
}

}  // namespace engine
