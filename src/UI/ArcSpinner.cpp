#include "UI/ArcSpinner.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"

void ArcSpinner::Awake() {
  if (!image) image = gameObject().GetComponent<engine::ui::UIImage>();
}

void ArcSpinner::Update() {
  if (!image || !std::isfinite(degreesPerSecond)) return;
  // Real time: it keeps turning while the game is paused behind an advert.
  const float a = std::fmod(image->fillStartAngle + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
  const float wrapped = a < 0 ? a + 360.0f : a;
  image->fillStartAngle = wrapped < 360.0f ? wrapped : 0.0f;  // -0.00001 + 360 rounds to 360
}
