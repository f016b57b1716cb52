#pragma once
// The closed-workshop panel of the client-timer variant: the countdown to the next client
// and the button that launches an advertising campaign (free the first time ever, then
// for a rewarded video) to bring several clients at once.
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class UIText;
}  // namespace engine::ui

class ClientTimerView : public engine::Component {
 public:
  engine::ui::UIText* m_TimerTxt = nullptr;
  engine::ui::Button* m_CampaignButton = nullptr;
  engine::ui::Button* m_RVCampaignButton = nullptr;
  engine::ui::CanvasGroup* m_Group = nullptr;

  void OnCampaignButtonClicked(bool isRV);
  // Shows a time span in seconds as minutes and seconds.
  void UpdateViewTimer(double seconds);
  bool Shown() const { return m_Shown; }

  void Awake() override;
  void Start() override;

 private:
  void SetShown(bool shown);
  bool m_Shown = false;
  bool m_Launching = false;
  char m_Text[32] = {};
};

// The panel on its own canvas, hidden until the queue runs empty.
ClientTimerView* BuildClientTimerView(engine::Scene& s);
