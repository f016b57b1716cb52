/*
 * Overcut reports past the threshold raise alpha step by step while Update drains it, so the
 * graphics show only when reports outpace the drain.
 */
#include "Lathe/OvercarvingUI.h"

#include "Game/LevelView.h"
#include "Lathe/PerfectShapeController.h"
#include "engine/core/Time.h"

void OvercarvingUI::Awake() {
  for (auto* g : targetGraphics)
    if (g) g->gameObject().SetActive(true);
  alpha = 0;
  Apply();
  Track(PerfectShapeController::EventOnOvercarving.Subscribe([this](float overlap) {
    const LevelView* level = LevelView::Current();
    if (level && level->State() == GameState::TURNING && overlap >= showOverlapTreshold)
      alpha = std::min(1.0f, alpha + alphaStepAddOnOverCarv);
  }));
}

void OvercarvingUI::Update() {
  // Alpha sinks below zero as a buffer: from -0.5, five steps of 0.1 only reach 0.
  if (alpha > -showDelay) alpha -= fadeOutSpeed * engine::Time::deltaTime();
  Apply();
}

void OvercarvingUI::Apply() {
  for (auto* g : targetGraphics)
    if (g) g->color.a = engine::Clamp01(alpha);
}
