#pragma once
// Opacity and touch rules for a whole branch of the interface. Values multiply down the
// hierarchy: a faded panel fades its children, a non-interactable one disables every
// control under it, and one that does not block touches lets them through to what is
// underneath (or to the drag area).
#include "engine/core/GameObject.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine::ui
