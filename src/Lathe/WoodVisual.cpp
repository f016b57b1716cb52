#include "Lathe/WoodVisual.h"

#include "Finishing/PaintingManager.h"
#include "Finishing/StencilControl.h"
#include "Finishing/StencilQuad.h"
#include "Finishing/StencilTextureManager.h"
#include "Game/GameEvents.h"
#include "Lathe/Rotator.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodShader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

void WoodVisual::Awake() {
  if (!m_Renderer) m_Renderer = gameObject().GetComponent<engine::MeshRenderer>();
  Track(GameEvents::EventOnPainting.Subscribe([this] { SetUsePaint(true); }));
  // A new zone: its mask and the baked paint of the zones before it. Behind a wipe it
  // shows when the wipe says so; without one, at once.
  Track(StencilTextureManager::OnNextStencilStep.Subscribe([this](const StencilShaderTextures& t) {
    if (engine::Material* m = Material()) {
      m->SetTexture(WoodShaderProps::VarnishMask, t.varnishMask);
      m->SetTexture(WoodShaderProps::StencilMap, t.stencilTexture);
    }
    if (!engine::SceneManager::FindFirstActive<StencilQuad>()) OnTresholdStepReached.Fire(true);
  }));
  // Under the wipe the paint sweeps away round the piece, and back once the next zone is
  // set up; painting resumes when it is all back.
  Track(StencilQuad::EventOnMovingFinish.Subscribe([this](bool shown) { FadePaint(shown); }));
  // The reveal: the lathe stops with the piece half-turned and the paint hidden; turning it
  // by hand brings the paint round with it.
  Track(StencilTextureControl::EventOnStencilPress.Subscribe([this] {
    Rotator* rotator = RotatorOfPiece();
    if (rotator) {
      rotator->setEnabled(false);
      rotator->transform().setLocalEulerAngles({0, 180, 0});
    }
    if (engine::Material* m = Material()) {
      m->SetInt(WoodShaderProps::RightDirection, 1);
      m->SetFloat(WoodShaderProps::PaintTreshold, 1);
    }
  }));
  Track(StencilTextureControl::EventOnStencilUpdate.Subscribe([this](float x) {
    if (Rotator* rotator = RotatorOfPiece()) rotator->transform().setLocalEulerAngles({0, 180 + 360 * x, 0});
    if (engine::Material* m = Material()) m->SetFloat(WoodShaderProps::PaintTreshold, 1 - x);
  }));
  Track(GameEvents::EventOnFinal.Subscribe([this] {
    if (engine::Material* m = Material()) m->SetFloat(WoodShaderProps::PaintTreshold, 0);
  }));
  // The finished piece keeps the paint the player laid; an unpainted one drops the canvas.
  Track(GameEvents::EventOnFinal.Subscribe([this] {
    PaintingManager* painting = PaintingManager::Instance();
    SetUsePaint(painting && painting->HasPlayerPainted());
  }));
}

void WoodVisual::Start() {
  if (engine::Material* m = Material()) {
    m->SetFloat(WoodShaderProps::PaintTreshold, 0);
    m->SetFloat(WoodShaderProps::PaintGlossiness, 0.2f);
  }
}

void WoodVisual::FadePaint(bool shown) {
  if (m_Fade) m_Fade->Kill();
  engine::Material* m = Material();
  if (!m) {
    if (shown) OnTresholdStepReached.Fire(true);
    return;
  }
  const float from = m->GetFloat(WoodShaderProps::PaintTreshold, 0), to = shown ? 0.0f : 1.0f;
  m_Fade = engine::Tweens::Float(from, to, paintFadeDuration, [this](float v) {
    if (engine::Material* mat = Material()) mat->SetFloat(WoodShaderProps::PaintTreshold, v);
  });
  m_Fade->SetEase(engine::EaseType::Linear).SetOwner(LifeToken());
  if (shown) m_Fade->OnComplete([] { OnTresholdStepReached.Fire(true); });
}

void WoodVisual::SetUsePaint(bool on) {
  if (engine::Material* m = Material()) m->SetInt(WoodShaderProps::UsePaint, on ? 1 : 0);
}

Rotator* WoodVisual::RotatorOfPiece() const {
  if (m_Rotator) return m_Rotator;
  Wood* wood = Wood::Instance();
  return wood ? wood->m_Rotator : nullptr;
}

engine::Material* WoodVisual::Material() const { return m_Renderer ? m_Renderer->material().get() : nullptr; }

void Rotate::Update() { transform().Rotate(eulerAngles * speed * engine::Time::deltaTime()); }
