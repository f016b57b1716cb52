#include "Lathe/WoodVisual.h"

#include "Finishing/PaintingManager.h"
#include "Finishing/StencilTextureManager.h"
#include "Game/GameEvents.h"
#include "Lathe/WoodShader.h"
#include "engine/core/Time.h"

void WoodVisual::Awake() {
  if (!m_Renderer) m_Renderer = gameObject().GetComponent<engine::MeshRenderer>();
  Track(GameEvents::EventOnPainting.Subscribe([this] { SetUsePaint(true); }));
  // A new zone: its mask and the baked paint of the zones before it. It shows at once.
  Track(StencilTextureManager::OnNextStencilStep.Subscribe([this](const StencilShaderTextures& t) {
    if (engine::Material* m = Material()) {
      m->SetTexture(WoodShaderProps::VarnishMask, t.varnishMask);
      m->SetTexture(WoodShaderProps::StencilMap, t.stencilTexture);
    }
    OnTresholdStepReached.Fire(true);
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

void WoodVisual::SetUsePaint(bool on) {
  if (engine::Material* m = Material()) m->SetInt(WoodShaderProps::UsePaint, on ? 1 : 0);
}

engine::Material* WoodVisual::Material() const { return m_Renderer ? m_Renderer->material().get() : nullptr; }

void Rotate::Update() { transform().Rotate(eulerAngles * speed * engine::Time::deltaTime()); }
