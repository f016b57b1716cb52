/*
 * Filters presses by frame number and running menu fades.
 */
#include "UI/PressGuard.h"

#include "UI/MenusManager.h"
#include "engine/core/Time.h"

bool PressGuard::Accept() {
  const int64_t frame = engine::Time::frameCount();
  if (frame == m_LastFrame) return false;
  if (MenusManager* menus = MenusManager::Instance(); menus && menus->IsFading()) return false;
  // Stored only on acceptance: a press refused by a fade leaves it unchanged.
  m_LastFrame = frame;
  return true;
}
