#pragma once
#include <vector>

#include "Game/Singleton.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class MeshDeform;
class PerfectShapeController;
namespace engine {
class ParticleSystem;
}

// Collects the rings the player overcut while carving and offers, for a rewarded video,
// to restore them.
class Redo : public Singleton<Redo> {
 public:
  struct Reference {
    engine::ui::Button* _RedoButton = nullptr;
    engine::ui::CanvasGroup* _CanvasGroup = nullptr;
    engine::GameObject* _RepairParticles = nullptr;
    engine::ui::RectTransform* _RectTransform = nullptr;
  };
  Reference m_Reference;
  // Both bounds are percentages and exclusive: by default the offer can appear from 6 to 59.
  int m_MinimumError = 5;
  int m_MaximumError = 60;
  // Passed as the check's depth, which is divided by ten there: 0.1 tolerates 0.01 of half width.
  float m_MinimumDepth = 0.1f;
  int m_Margin = 2;

  // Capacity reserved up front, not a limit on marked rings.
  static constexpr size_t kRingRoom = 256;
  std::vector<int> m_RedoPoints;
  bool m_CanUse = true;
  // The offer is out (showing or fading in).
  bool m_Offered = false;

  void AddRedoPoint(int i, MeshDeform& meshDef);
  void ClickOnRedo();
  void ClosePopup();
  // A missing group reads as 0, the same as a hidden pop-up.
  float PopupAlpha() const { return m_Reference._CanvasGroup ? m_Reference._CanvasGroup->alpha : 0.0f; }

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void Update() override;

 private:
  void FadePopup(float to, bool interactive);
  void MakeShake(engine::ui::RectTransform& rt);
  // An idle fade of the pop-up towards m_FadeTo, started over by each FadePopup.
  void MakeFade(engine::ui::CanvasGroup& g);
  PerfectShapeController* m_PerfectShapeController = nullptr;
  engine::ScopedSubscription m_DropSubscription;
  engine::TweenPtr m_Fade;
  float m_FadeFrom = 0, m_FadeTo = 0;
  const engine::ui::CanvasGroup* m_FadeTarget = nullptr;
  std::shared_ptr<engine::ShakeTween> m_Shake;
  const engine::ui::RectTransform* m_ShakeTarget = nullptr;
};
