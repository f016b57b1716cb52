#pragma once
// The wipe between paint zones: a soft sheet that sweeps over the piece while the
// finished zone is baked and the next one is set up. Its object's world x and the sheet's
// local x and x scale are tweened (0.5 s each, easing out):
//   hide (after the next-zone press): the sheet grows from x = 0 to the right (x scale
//     0 to 1), then slides off to x = 1; then it is hidden, `OnAnimationFinished(false)`
//     lets the zone be baked, and 0.3 s later the reveal follows;
//   reveal (also alone when the piece reaches its painting pose): from x = -1 the sheet
//     slides in to x = 0, then shrinks away into x = 0; hidden, `OnAnimationFinished(true)`.
// `EventOnMovingFinish(false)` fires as the hide starts (the wood fades its paint out),
// `EventOnMovingFinish(true)` once the reveal has slid in (the wood fades the paint back
// and then lets the painter paint again).
#include "engine/animation/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
}

class StencilQuad : public engine::Component {
 public:
  static inline engine::Event<bool> EventOnMovingFinish;
  static inline engine::Event<bool> OnAnimationFinished;

  // The sheet, moved inside this object; its renderer is hidden at rest.
  engine::Transform* m_Quad = nullptr;
  engine::MeshRenderer* m_QuadRenderer = nullptr;
  float tweenDuration = 0.5f;
  float revealDelay = 0.3f;

  void OnNextStepCallback(bool reveal);
  // Each start kills the previous tween of its kind.
  void MoveQuad(float endX, std::function<void()> onComplete);
  void ScaleQuad(float endXScale, std::function<void()> onComplete);
  void ChangeQuadPosition(bool reveal);

  bool Shown() const;
  // A hide or reveal is under way (from its start until its sheet is hidden again).
  bool Running() const { return m_Running; }
  float WipeX() const;
  float WipeScaleX() const;
  float QuadLocalX() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(bool visible);
  engine::TweenPtr m_MoveTween, m_ScaleTween, m_DelayTween;
  bool m_Running = false;
};
