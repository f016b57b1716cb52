#pragma once
// A loading ring: a partly filled round image whose fill turns round while the object is
// active (the interface draws no rotated images, so the fill's start angle moves instead).
#include "engine/core/GameObject.h"

namespace engine::ui {
class UIImage;
}

class ArcSpinner : public engine::Component {
 public:
  engine::ui::UIImage* image = nullptr;  // none: the image on this object
  float degreesPerSecond = -360;         // negative: clockwise

 protected:
  void Awake() override;
  void Update() override;
};
