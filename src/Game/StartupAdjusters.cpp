/*
 * Makes one-time changes in Awake: gradients on the listed materials, and shifted interface
 * transforms on tall screens.
 */
#include "Game/StartupAdjusters.h"

#include "Lathe/WoodMaterial.h"
#include "engine/scene/Screen.h"

void CoresController::Awake() {
  IsCoresAB = true;
  for (WoodMaterial* m : materials)
    if (m) m->UseGradient(true);
}

void IphoneFix::Awake() {
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // At the default 0.5, 1080 by 2400 (0.45) is shifted and 1080 by 1920 (0.56) is not.
  if (aspect > minAspect) return;
  for (engine::Transform* t : transforms)
    if (t) t->setLocalPosition(t->localPosition() + engine::Vector3{0, shift, 0});
}
