#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIGraphic.h"

// A warning overlay that flashes while the player cuts below the target. It needs a few
// reports in quick succession before it shows, and fades out quickly.
class OvercarvingUI : public engine::Component {
 public:
  std::vector<engine::ui::UIGraphic*> targetGraphics;
  float alphaStepAddOnOverCarv = 0.1f;
  float showDelay = 0.5f;
  float showOverlapTreshold = 0.05f;
  float fadeOutSpeed = 3;
  float alpha = 1;

  void Awake() override;
  void Update() override;

 private:
  void Apply();
};
