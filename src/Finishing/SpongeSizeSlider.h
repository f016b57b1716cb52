#pragma once
#include <functional>

#include "engine/core/GameObject.h"

// The sponge width slider shown while smoothing; the width (0..1) is saved under
// "spoongeSize" and given to the sponge when smoothing starts.
class SpongeSizeSlider : public engine::Component {
 public:
  static constexpr const char* kKey = "spoongeSize";
  static constexpr float kDefault = 0.25f;
  static constexpr float kMin = 0.0f;
  static constexpr float kMax = 1.0f;
  engine::GameObject* content = nullptr;

  static inline engine::Event<float> EventOnSliderValueChanged;

  // The saved width; a saved value outside kMin..kMax (or not a number) is logged and
  // replaced by kDefault, in the store too.
  static float SliderValue();
  static void SetSliderValue(float v);
  // Bound to the slider widget's value-changed notification.
  void OnSliderValueChanged(float value);
  // The widget takes the saved width (the first frame after smoothing starts).
  void ApplySaved();

  void Start() override;
  void OnDestroy() override { EventOnSliderValueChanged.Clear(); }

  // Set by the scene: moves the widget's handle without raising its notification.
  std::function<void(float)> setWidgetValue;
};
