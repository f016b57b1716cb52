#pragma once
// A bright band sweeping across a button, from just outside its left edge to just outside
// its right edge in timeOfTravel seconds, again and again while animated. The button
// clips it (a rect mask on the button keeps it inside the face).
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class RectTransform;
}

class Shine : public engine::Component {
 public:
  bool animated = true;
  float timeOfTravel = 1;
  float currentTime = 0;
  float normalizedValue = 0;
  engine::ui::RectTransform* mainRectTransform = nullptr;  // the button's rect; none: the parent's
  engine::ui::RectTransform* rectTransform = nullptr;      // its own; none: the one on this object
  engine::Vector3 startPosition, endPosition;

  // On or off; either way the band goes back to its start.
  void Animated(bool on);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place(engine::Vector3 p);
};
