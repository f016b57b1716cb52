#include "Finishing/SpongeSizeSlider.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Game/GameManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

float SpongeSizeSlider::SliderValue() {
  const float v = engine::Settings::GetFloat(kKey, kDefault);
  if (std::isfinite(v) && v >= kMin && v <= kMax) return v;
  // A width the slider cannot show would leave the sponge unusable in every level, and stay
  // so on disk: the default goes back in its place.
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  engine::Log::Warning(std::string("Saved \"") + kKey + "\" holds " + text +
                       ", outside the slider's range 0..1; the default width is used and saved");
  SetSliderValue(kDefault);
  return kDefault;
}
void SpongeSizeSlider::SetSliderValue(float v) { engine::Settings::SetFloat(kKey, v); }

void SpongeSizeSlider::OnSliderValueChanged(float value) {
  EventOnSliderValueChanged.Fire(value);
  SetSliderValue(value);
}

void SpongeSizeSlider::ApplySaved() {
  const float v = SliderValue();
  if (setWidgetValue) setWidgetValue(v);
  EventOnSliderValueChanged.Fire(v);
}

void SpongeSizeSlider::Start() {
  Track(GameManager::EventOnSmooting.Subscribe([this] {
    if (content) content->SetActive(true);
    // The widget reads the saved width on the next frame, once it is shown.
    Invoke(0, [this] { ApplySaved(); });
  }));
  Track(GameManager::EventOnPainting.Subscribe([this] {
    if (content) content->SetActive(false);
  }));
}
