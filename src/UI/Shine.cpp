/*
 * Slides a band across a button and starts over when it reaches the far side. Start finds the two
 * rects and works out the end points, Update advances the clock between them, and Animated rewinds
 * whether it switches on or off.
 */
#include "UI/Shine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void Shine::Start() {
  if (!rectTransform) rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!mainRectTransform && transform().parent())
    mainRectTransform = transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rectTransform || !mainRectTransform) {
    // Without both rects there are no end points, so the sweep is switched off.
    animated = false;
    return;
  }
  // Positions are in the band's own parent space: over its parent button that is the
  // button's centre; beside it, the button's own position.
  const bool insideButton = transform().parent() == &mainRectTransform->transform();
  const engine::Vector2 m2 = insideButton ? engine::Vector2{0, 0} : mainRectTransform->anchoredPosition;
  const engine::Vector3 m{m2.x, m2.y, 0};
  // At this distance between centres the two edges just touch. A 200 wide button and a 40 wide
  // band give 120, so inside the button the band runs from -120 to 120.
  const float h = mainRectTransform->sizeDelta.x * 0.5f + rectTransform->sizeDelta.x * 0.5f;
  startPosition = {m.x - h, m.y, m.z};
  endPosition = {m.x + h, m.y, m.z};
  Place(startPosition);
}

void Shine::Animated(bool on) {
  animated = on;
  currentTime = 0;
  normalizedValue = 0;
  Place(startPosition);
}

void Shine::Place(engine::Vector3 p) {
  if (rectTransform) rectTransform->anchoredPosition = {p.x, p.y};
}

void Shine::Update() {
  if (!animated) return;
  // Zero, negative and non-finite times become one second, which keeps the division below valid.
  const float travel = std::isfinite(timeOfTravel) && timeOfTravel > 0 ? timeOfTravel : 1.0f;
  // Tested before the step is added, so the last step may overshoot. The clamp then holds the band
  // at its end for that frame, and the rewind comes on the next one.
  if (currentTime <= travel) {
    currentTime += engine::Time::deltaTime();
    normalizedValue = std::clamp(currentTime / travel, 0.0f, 1.0f);
    Place(engine::Vector3::Lerp(startPosition, endPosition, normalizedValue));
  } else {
    currentTime = 0;
    normalizedValue = 0;
    Place(startPosition);
  }
}
