/*
 * Drives the reveal from sideways drags. The stencil event arms it, the first press swaps the
 * press subscription for a drag one, and each drag moves the angle and calls UpdateStencil for the
 * variant to show. OnStencilEnd closes it.
 */
#include "Finishing/StencilControl.h"

#include <algorithm>
#include <cmath>

#include "Game/ABTestManager.h"
#include "Game/GameEvents.h"
#include "Lathe/DragReader.h"
#include "Lathe/Rotator.h"
#include "Lathe/Wood.h"

void StencilControl::Awake() {
  // Boss levels carry their pieces on without a reveal.
  IsStencilArtAB = !ABTestManager::Get().TestingBossLevel;
  if (!IsStencilArtAB) return;
  Track(GameEvents::EventOnFinal.Subscribe([this] { OnStencilEnd(); }));
  Track(GameEvents::EventOnStencil.Subscribe([this] {
    m_Active = true;
    // Reset before OnStencilStart so a new reveal does not inherit the last angle.
    angle = -1;
    OnStencilStart();
    m_Down = DragReader::EventOnPointerDown.Subscribe([this] { OnPointerDown(); });
  }));
}

void StencilControl::OnDestroy() {
  m_Down.Unsubscribe();
  m_Drag.Unsubscribe();
  EventOnEnd.Clear();
  EventOnReveal.Clear();
}

void StencilControl::OnPointerDown() {
  m_Down.Unsubscribe();
  m_Drag = DragReader::EventOnDragCamSpace.Subscribe([this](engine::Vector2 d) { OnInput(d); });
}

void StencilControl::OnInput(engine::Vector2 delta) {
  // A NaN would pass through clamp and stick in the angle.
  if (!std::isfinite(delta.x)) return;
  EventOnReveal.Fire();
  // At sensivity 5, a drag of 10 takes -1 to 49.
  angle = std::clamp(angle + delta.x * sensivity, -1.0f, maxAngle);
  UpdateStencil();
}

void StencilControl::OnStencilEnd() {
  m_Down.Unsubscribe();
  m_Drag.Unsubscribe();
  // A full turn and the final event can both arrive here; EventOnEnd fires once per reveal.
  if (!m_Active) return;
  m_Active = false;
  if (Wood* wood = Wood::Instance())
    if (wood->m_Rotator) wood->m_Rotator->setEnabled(true);
  EventOnEnd.Fire();
}

void StencilTextureControl::UpdateStencil() { EventOnStencilUpdate.Fire(std::clamp(angle / 360.0f, 0.0f, 1.0f)); }

void StencilTextureControl::OnDestroy() {
  StencilControl::OnDestroy();
  EventOnStencilUpdate.Clear();
  EventOnStencilPress.Clear();
}
