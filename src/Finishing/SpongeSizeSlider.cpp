#include "Finishing/SpongeSizeSlider.h"

#include "Game/GameManager.h"
#include "engine/storage/Settings.h"

float SpongeSizeSlider::SliderValue() { return engine::Settings::GetFloat(kKey, kDefault); }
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
