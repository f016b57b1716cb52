/*
 * Paints the active scene's picture over the whole screen image. DrawActive finds the component
 * and passes it the colour image; DrawInto copies the picture as it is, or goes through a
 * stretched copy that it rebuilds when the picture or the screen size changes.
 */
#include "engine/platform/ScreenBackground.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderTarget.h"

namespace engine {

bool ScreenBackground::DrawActive(RenderTarget& screen) {
  Scene* scene = SceneManager::Active();
  if (!scene) return false;
  auto* bg = scene->FindFirstActive<ScreenBackground>();
  if (!bg || !bg->enabled() || !bg->picture) return false;
  bg->DrawInto(screen.ColorImage());
  return true;
}

void ScreenBackground::DrawInto(Image& screen) {
  if (!picture || screen.Empty()) return;
  // A picture made at the screen's size is copied as it is, with no stretched copy kept.
  if (picture->Width() == screen.Width() && picture->Height() == screen.Height()) {
    if (!m_Scaled.Empty()) m_Scaled = Image();
    m_ScaledFrom = nullptr;
    DrawImage(screen, picture->GetImage(), 0, 0);
    return;
  }
  // The key is the texture's address plus the screen size, so new pixels inside the same Texture
  // leave the stretched copy as it was.
  if (m_ScaledFrom != picture.get() || m_Scaled.Width() != screen.Width() || m_Scaled.Height() != screen.Height()) {
    m_Scaled.Resize(screen.Width(), screen.Height());
    DrawImage(m_Scaled, *picture, Rect(0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())));
    m_ScaledFrom = picture.get();
  }
  DrawImage(screen, m_Scaled, 0, 0);
}

}  // namespace engine
