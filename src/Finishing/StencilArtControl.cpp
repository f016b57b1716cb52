/*
 * Lays the chosen design on the piece at the first touch and ties the reveal to how far the piece
 * is turned by hand. The base class handles the touch and drag events and keeps the angle;
 * UpdateStencil passes that angle to the mesh, the sheet and the wood's material. A full turn ends
 * the reveal.
 */
#include "Finishing/StencilArtControl.h"

#include "Finishing/StencilArt.h"
#include "Finishing/StencilPanel.h"
#include "Game/GameEvents.h"
#include "Lathe/Rotator.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodShader.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

void StencilArtControl::Awake() {
  StencilControl::Awake();
  if (!IsStencilArtAB) return;
  Track(GameEvents::EventOnPainting.Subscribe([this] { UpdateStencil(); }));
  Track(WoodManager::OnWoodChanged.Subscribe([this](Wood* w) { FollowWood(w); }));
  // The finished piece wears the whole design, however far it was turned by hand.
  Track(GameEvents::EventOnFinal.Subscribe([this] {
    // If no design was laid, the threshold is left alone.
    if (!m_Laid) return;
    if (Wood* wood = Wood::Instance())
      if (auto m = wood->Material()) m->SetFloat(shaderPropWoodStencilTreshold, 1);
  }));
}

void StencilArtControl::Start() {
  Wood* wood = Wood::Instance();
  if (IsStencilArtAB) return FollowWood(wood);
  if (wood)
    if (auto m = wood->Material()) m->SetTexture(shaderPropWoodStencilTex, nullptr);
  UpdateStencil();
}

void StencilArtControl::FollowWood(Wood* wood) {
  // Parented to the mesh that UpdateStencil turns, the sheet goes round with the piece while
  // keeping its local placement.
  if (!stencil || !wood || !wood->m_MeshTr) return;
  stencil->transform().SetParent(wood->m_MeshTr, false);
  stencil->gameObject().setLayer(wood->m_MeshTr->gameObject().layer());
}

void StencilArtControl::OnPointerDown() {
  // The base drops the press subscription, so one reveal lays one design.
  StencilControl::OnPointerDown();
  Wood* wood = Wood::Instance();
  // The base's OnStencilEnd switches the rotator back on.
  if (wood && wood->m_Rotator) wood->m_Rotator->setEnabled(false);
  StencilPanel* panel = StencilPanel::Instance();
  const TextureMapping* design = panel ? panel->ActiveStencil() : nullptr;
  auto material = wood ? wood->Material() : nullptr;
  if (design && design->texture && material) {
    // The last zone's mask keeps its paint inside the zone once the design takes its slot.
    material->SetTexture(WoodShaderProps::PaintMask, material->GetTexturePtr(shaderPropWoodStencilTex));
    design->ApplyToMaterial(*material, shaderPropWoodStencilTex);
    m_Chosen = design->name;
    m_Laid = true;
    if (stencil) {
      // SetUp must come first: it computes the clamp that the wood's material then shares.
      stencil->SetUp(*design);
      material->SetVector("_Clamp", stencil->Clamp());
    }
  } else {
    engine::Log::Warning("No stencil design to lay on: the piece is turned without one");
  }
  UpdateStencil();
}

void StencilArtControl::UpdateStencil() {
  Wood* wood = Wood::Instance();
  if (wood && wood->m_MeshTr) {
    engine::Vector3 e = wood->m_MeshTr->localEulerAngles();
    e.y = -angle;
    wood->m_MeshTr->setLocalEulerAngles(e);
  }
  // At 90 degrees x is 0.25 and the sheet's shift 0.75; at the starting -1 x is just below 0, so
  // the shift is just above 1.
  const float x = angle / 360;
  if (stencil) stencil->SetShaderXShift(1 - x);
  if (wood)
    if (auto m = wood->Material()) m->SetFloat(shaderPropWoodStencilTreshold, x);
  // Reached only if maxAngle allows 360; OnStencilEnd ignores repeats.
  if (x >= 1) OnStencilEnd();
}
