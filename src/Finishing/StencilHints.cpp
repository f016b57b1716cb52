/*
 * Shows the reveal's hints when the stencil event fires and takes them away at the next press.
 * Both components check the same StencilControl flag first, so on levels without the reveal they
 * stay as they are. The press subscription sits in m_Down, apart from the tracked ones, because it
 * must end after one press and be made afresh at the next reveal.
 */
#include "Finishing/StencilHints.h"

#include <cmath>

#include "Finishing/StencilControl.h"
#include "Game/GameEvents.h"
#include "Lathe/DragReader.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void StencilUIControl::Awake() {
  Track(GameEvents::EventOnStencil.Subscribe([this] {
    if (!StencilControl::IsStencilArtAB) return;  // no reveal on boss levels: nothing to hint
    Show(true);
    for (engine::GameObject* o : showBeforeInput)
      if (o) o->SetActive(true);
    m_Down.Unsubscribe();
    m_Down = DragReader::EventOnPointerDown.Subscribe([this] { HideBeforeInput(); });
  }));
  Track(StencilControl::EventOnEnd.Subscribe([this] {
    HideBeforeInput();
    Show(false);
  }));
}

void StencilUIControl::OnDestroy() { m_Down.Unsubscribe(); }

void StencilUIControl::Start() {
  Show(false);
  for (engine::GameObject* o : showBeforeInput)
    if (o) o->SetActive(false);
}

void StencilUIControl::Show(bool show) {
  if (content) content->SetActive(show);
  if (hand) hand->SetActive(show);
}

void StencilUIControl::HideBeforeInput() {
  for (engine::GameObject* o : showBeforeInput)
    if (o) o->SetActive(false);
  m_Down.Unsubscribe();
}

void HandHint::Awake() {
  Track(GameEvents::EventOnStencil.Subscribe([this] {
    if (!StencilControl::IsStencilArtAB) return;
    if (hand) hand->SetActive(true);
    m_Time = 0;
    m_Down.Unsubscribe();
    m_Down = DragReader::EventOnPointerDown.Subscribe([this] {
      if (hand) hand->SetActive(false);
      m_Down.Unsubscribe();
    });
  }));
}

void HandHint::OnDestroy() { m_Down.Unsubscribe(); }

void HandHint::Update() {
  if (!hand || !hand->activeSelf()) return;
  auto* rect = hand->GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  // The resting x is read once, before the first offset is added. Read again later, it would take
  // a swung position for home and the hand would drift.
  if (!m_HomeKnown) {
    m_HomeX = rect->anchoredPosition.x;
    m_HomeKnown = true;
  }
  m_Time += engine::Time::deltaTime();
  engine::Vector2 p = rect->anchoredPosition;
  // With swing at 160 the hand moves between home - 160 and home + 160, one full swing taking 2π /
  // 3, about 2.1 s. m_Time restarts at 0 with each reveal, so the swing begins at home.
  p.x = m_HomeX + swing * std::sin(m_Time * 3.0f);
  rect->anchoredPosition = p;
}
