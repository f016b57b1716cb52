#include "engine/render/Texture.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kInv255 = 1.0f / 255.0f;

// Keeps huge or non-finite coordinates from overflowing the integer texel maths.
float Tame(float t, WrapMode wrap) {
  if (!std::isfinite(t)) return 0.0f;
  return wrap == WrapMode::Repeat ? t - std::floor(t) : std::clamp(t, -1.0f, 2.0f);
}

int WrapIndex(int i, int size, WrapMode wrap) {
  if (wrap == WrapMode::Repeat) {
    i %= size;
    return i < 0 ? i + size : i;
  }
  return std::clamp(i, 0, size - 1);
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
  return std::make_shared<Texture>(Image(width, height, fill));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  Image image;
  if (!image.LoadPng(path)) return nullptr;
  return std::make_shared<Texture>(std::move(image));
}

Color Texture::Sample(float u, float v) const {
  const int w = m_Image.Width(), h = m_Image.Height();
  if (w == 0 || h == 0) return Color::Clear();
  u = Tame(u, m_Wrap);
  v = Tame(v, m_Wrap);
  if (m_Filter == FilterMode::Point) {
    int x = WrapIndex(static_cast<int>(std::floor(u * w)), w, m_Wrap);
    int y = WrapIndex(static_cast<int>(std::floor(v * h)), h, m_Wrap);
    Color32 c = m_Image.Row(y)[x];
    return {c.r * kInv255, c.g * kInv255, c.b * kInv255, c.a * kInv255};
  }
  float fx = u * w - 0.5f, fy = v * h - 0.5f;
  float flx = std::floor(fx), fly = std::floor(fy);
  float tx = fx - flx, ty = fy - fly;
  int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
  int x1 = WrapIndex(x0 + 1, w, m_Wrap), y1 = WrapIndex(y0 + 1, h, m_Wrap);
  x0 = WrapIndex(x0, w, m_Wrap);
  y0 = WrapIndex(y0, h, m_Wrap);
  const Color32* r0 = m_Image.Row(y0);
  const Color32* r1 = m_Image.Row(y1);
  Color32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
  float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
  return {(a.r * wa + b.r * wb + c.r * wc + d.r * wd) * kInv255, (a.g * wa + b.g * wb + c.g * wc + d.g * wd) * kInv255,
          (a.b * wa + b.b * wb + c.b * wc + d.b * wd) * kInv255, (a.a * wa + b.a * wb + c.a * wc + d.a * wd) * kInv255};
}

}  // namespace engine
