/*
 * Runs the wipe as a chain of tween callbacks on this object's x and x scale, with the sheet as a
 * child set to one side of the pivot. A next-zone press starts the hide, whose last callback
 * schedules the reveal; the end of the painting animation starts a reveal alone. Both enter
 * through OnNextStepCallback, which places the object before any tween reads its start value. The
 * static events tell the other classes how far the wipe has come.
 */
#include "Finishing/StencilQuad.h"

#include "Finishing/StencilTextureManager.h"
#include "Lathe/WoodAnimations.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshComponents.h"

namespace {
const int kMaskTex = engine::PropertyToID("_MaskTex");
}

void StencilQuad::Awake() {
  Show(false);
  Track(StencilTextureManager::OnNextStencilStep.Subscribe([this](const StencilShaderTextures& t) {
    if (m_QuadRenderer)
      if (auto m = m_QuadRenderer->material()) m->SetTexture(kMaskTex, t.inverseStencilTexture);
  }));
  Track(StencilTextureManager::EventOnNextStepClicked.Subscribe([this] { OnNextStepCallback(false); }));
  Track(WoodAnimations::EventOnPaintingAnimationEnd.Subscribe([this] { OnNextStepCallback(true); }));
}

void StencilQuad::OnDestroy() {
  // The tweens' steps hold a raw transform pointer and their callbacks hold this, so none may run
  // on once the component is gone.
  for (engine::TweenPtr* t : {&m_MoveTween, &m_ScaleTween, &m_DelayTween})
    if (*t) (*t)->Kill();
}

void StencilQuad::Show(bool visible) {
  if (m_QuadRenderer) m_QuadRenderer->setEnabled(visible);
}

bool StencilQuad::Shown() const { return m_QuadRenderer && m_QuadRenderer->enabled(); }
float StencilQuad::WipeX() const { return transform().position().x; }
float StencilQuad::WipeScaleX() const { return transform().localScale().x; }
float StencilQuad::QuadLocalX() const { return m_Quad ? m_Quad->localPosition().x : 0.0f; }

void StencilQuad::ChangeQuadPosition(bool reveal) {
  engine::Vector3 p = transform().position();
  p.x = reveal ? -1.0f : 0.0f;
  transform().setPosition(p);
  if (m_Quad) {
    engine::Vector3 q = m_Quad->localPosition();
    // The half-unit offset puts the pivot on one edge of the sheet, so scaling moves only the
    // other edge. For a sheet one unit wide, +0.5 makes it span 0 to scale right of the pivot, and
    // -0.5 makes it span -scale to 0 left of it.
    q.x = reveal ? -0.5f : 0.5f;
    m_Quad->setLocalPosition(q);
  }
}

void StencilQuad::MoveQuad(float endX, std::function<void()> onComplete) {
  if (m_MoveTween) m_MoveTween->Kill();
  engine::Transform* t = &transform();
  // The tween starts wherever the object stands, so ChangeQuadPosition has to come first.
  const float from = t->position().x;
  m_MoveTween = engine::Tweens::Float(from, endX, tweenDuration, [t](float x) {
    engine::Vector3 p = t->position();
    p.x = x;
    t->setPosition(p);
  });
  m_MoveTween->SetEase(engine::EaseType::OutQuad).SetOwner(LifeToken());
  if (onComplete) m_MoveTween->OnComplete(std::move(onComplete));
}

void StencilQuad::ScaleQuad(float endXScale, std::function<void()> onComplete) {
  if (m_ScaleTween) m_ScaleTween->Kill();
  engine::Transform* t = &transform();
  const float from = t->localScale().x;
  m_ScaleTween = engine::Tweens::Float(from, endXScale, tweenDuration, [t](float x) {
    engine::Vector3 s = t->localScale();
    s.x = x;
    t->setLocalScale(s);
  });
  m_ScaleTween->SetEase(engine::EaseType::OutQuad).SetOwner(LifeToken());
  if (onComplete) m_ScaleTween->OnComplete(std::move(onComplete));
}

void StencilQuad::OnNextStepCallback(bool reveal) {
  // Drops a reveal still waiting out its delay, so it can't start in the middle of this wipe.
  if (m_DelayTween) m_DelayTween->Kill();
  m_Running = true;
  Show(true);
  ChangeQuadPosition(reveal);
  if (!reveal) {
    // Starts from nothing at the left edge and grows over the piece.
    engine::Vector3 s = transform().localScale();
    s.x = 0;
    transform().setLocalScale(s);
    EventOnMovingFinish.Fire(false);
    ScaleQuad(1, [this] {
      MoveQuad(1, [this] {
        Show(false);
        OnAnimationFinished.Fire(false);
        // m_Running stays true through this pause although the sheet is hidden; only the reveal's
        // last callback clears it. With the default times a whole step lasts 0.5 + 0.5 + 0.3 + 0.5
        // + 0.5 = 2.3 s.
        m_DelayTween = engine::Tweens::DelayedCall(revealDelay, [this] { OnNextStepCallback(true); });
        m_DelayTween->SetOwner(LifeToken());
      });
    });
    return;
  }
  engine::Vector3 s = transform().localScale();
  // An earlier reveal leaves the scale at 0, so without this a reveal that runs alone would slide
  // in an invisible sheet.
  s.x = 1;
  transform().setLocalScale(s);
  MoveQuad(0, [this] {
    EventOnMovingFinish.Fire(true);
    ScaleQuad(0, [this] {
      Show(false);
      // Cleared before the event fires, so subscribers already see Running() as false.
      m_Running = false;
      OnAnimationFinished.Fire(true);
    });
  });
}
