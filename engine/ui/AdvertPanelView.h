#pragma once
// The open advert: counts down in real time (the game may be paused under it) and closes
// on its button. Torn down without a close (a quit), it still reports, as not watched.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine::ui {

class AdvertPanelView : public Component {
 public:
  bool rewarded = false;
  float seconds = 3.0f;
  std::function<void(bool)> finished;
  // After finished: the presenter shows the next advert, or on a tear-down ends them all.
  std::function<void(bool tornDown)> closed;
  UIText* countdown = nullptr;
  UIImage* ring = nullptr;
  Button* closeButton = nullptr;

  float Remaining() const { return m_Remaining; }
  // What the Close button does.
  void Close();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Report(bool watched, bool tornDown);
  void ShowRemaining();
  float m_Remaining = 0;
  int m_ShownSeconds = -1;
  bool m_Reported = false;
};

}  // namespace engine::ui
