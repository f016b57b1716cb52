/*
 * Supplies the active scene's background picture, drawn into an image or handed out at the
 * screen's size. Both static entry points look the component up on each call and rely on
 * PictureFor, which keeps a single stretched copy between calls.
 */
#include "engine/platform/ScreenBackground.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderTarget.h"

namespace engine {

namespace {
ScreenBackground* ActiveBackground() {
  Scene* scene = SceneManager::Active();
  if (!scene) return nullptr;
  auto* bg = scene->FindFirstActive<ScreenBackground>();
  // Only the first background found counts: if it is disabled or has no picture, no other is
  // tried.
  return bg && bg->enabled() && bg->picture ? bg : nullptr;
}
}  // namespace

bool ScreenBackground::DrawActive(RenderTarget& screen) {
  ScreenBackground* bg = ActiveBackground();
  if (!bg) return false;
  bg->DrawInto(screen.ColorImage());
  return true;
}

const Image* ScreenBackground::ActivePicture(const RenderTarget& screen) {
  ScreenBackground* bg = ActiveBackground();
  return bg ? bg->PictureFor(screen.Width(), screen.Height()) : nullptr;
}

void ScreenBackground::DrawInto(Image& screen) {
  if (const Image* p = PictureFor(screen.Width(), screen.Height())) DrawImage(screen, *p, 0, 0);
}

const Image* ScreenBackground::PictureFor(int width, int height) {
  if (!picture || width <= 0 || height <= 0) return nullptr;
  // A picture made at the screen's size is used as it is, with no stretched copy kept.
  if (picture->Width() == width && picture->Height() == height) {
    if (!m_Scaled.Empty()) m_Scaled = Image();
    // Forgetting the source forces a fresh stretch when the sizes next differ.
    m_ScaledFrom = nullptr;
    return &picture->GetImage();
  }
  // Redrawn only when the texture object or the requested size differs from the kept copy's.
  if (m_ScaledFrom != picture.get() || m_Scaled.Width() != width || m_Scaled.Height() != height) {
    m_Scaled.Resize(width, height);
    DrawImage(m_Scaled, *picture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    m_ScaledFrom = picture.get();
  }
  return &m_Scaled;
}

}  // namespace engine
