/*
 * Keeps a depth buffer matched to a colour image that callers can resize directly: the size is
 * read from the image each time, and new depth starts at 1.0, the far plane.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace engine {

RenderTarget::RenderTarget(int width, int height) : m_Color(std::make_shared<Texture>()) {
  m_Color->SetFilter(FilterMode::Bilinear);
  Resize(width, height);
}

bool RenderTarget::Resize(int width, int height) {
  if (!ColorImage().Resize(width, height)) return false;
  m_Depth.assign(static_cast<size_t>(Width()) * Height(), 1.0f);
  return true;
}

bool RenderTarget::SyncDepth() {
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  if (m_Depth.size() == pixels) return false;
  m_Depth.assign(pixels, 1.0f);
  return true;
}

void RenderTarget::Clear(Color color, float depth) {
  ColorImage().Fill(Color32::From(color));
  ClearDepth(depth);
}

void RenderTarget::ClearDepth(float depth) {
  // Matching the size first makes the fill below cover the image as it is now, even after a resize
  // through ColorImage().
  SyncDepth();
  std::fill(m_Depth.begin(), m_Depth.end(), depth);
}

void RenderTarget::ReadPixels(Image& out) const {
  const Image& src = ColorImage();
  if (out.Width() != src.Width() || out.Height() != src.Height()) out.Resize(src.Width(), src.Height());
  std::copy(src.GetPixels().begin(), src.GetPixels().end(), out.Pixels().begin());
}

}  // namespace engine
