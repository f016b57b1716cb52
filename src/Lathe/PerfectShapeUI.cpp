/*
 * Hides the pop-up at start; each perfect-shape event shows it, scales it up from 0.4 and hides it
 * after showTime.
 */
#include "Lathe/PerfectShapeUI.h"

#include "Lathe/PerfectShapeController.h"
#include "engine/animation/Tween.h"

namespace PerfectShape {

void UIController::Awake() {
  if (perfectPopUp) perfectPopUp->SetActive(false);
  Track(PerfectShapeController::EventOnPerfectShape.Subscribe([this] {
    if (!perfectPopUp) return;
    perfectPopUp->SetActive(true);
    engine::Transform& t = perfectPopUp->transform();
    t.setLocalScale({0.4f, 0.4f, 1});
    engine::Tweens::Scale(t, {1, 1, 1}, 0.35f, LifeToken())->SetEase(engine::EaseType::OutBack);
    // The delayed call holds a handle because the pop-up may be destroyed before it runs.
    auto popup = perfectPopUp->GetHandle();
    Invoke(showTime, [popup] {
      if (auto* p = popup.Get()) p->SetActive(false);
    });
  }));
}

}  // namespace PerfectShape
