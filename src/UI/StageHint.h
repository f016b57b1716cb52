#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"

// One line at the top of the screen saying what to do now, and the key that continues.
class StageHint : public engine::Component {
 public:
  engine::ui::UIText* label = nullptr;
  void Update() override;

 private:
  int m_Shown = -1;
};
