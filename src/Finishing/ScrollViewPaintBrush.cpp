/*
 * The brush list opens and closes with the painting stage, and each button passes its index to the
 * painter when pressed. The highlight is a toggle, with one static pointer naming the raised
 * button, so the old button must be lowered before another is raised.
 */
#include "Finishing/ScrollViewPaintBrush.h"

#include "Finishing/PaintCursor.h"
#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Game/GameEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void BrushButton::Awake() { TakeOrigin(); }

// Taken once, before the first highlight, so that a raised icon is never recorded as the resting
// place.
void BrushButton::TakeOrigin() {
  if (m_OriginTaken || !m_Icon) return;
  m_IconOriginPos = m_Icon->anchoredPosition, m_IconOriginSize = m_Icon->sizeDelta;
  m_OriginTaken = true;
}

void BrushButton::OnDestroy() {
  // The static pointer would otherwise outlive the button it names.
  if (s_LastBrush == this) s_LastBrush = nullptr;
}

// Runs at each opening of the panel: the index is refreshed, but the click is bound only once.
void BrushButton::SetupButton(int brush) {
  m_Brush = brush;
  TakeOrigin();
  if (!m_Button || m_Bound) return;
  m_Bound = true;
  Track(m_Button->onClick.Subscribe([this] {
    PaintingManager* manager = PaintingManager::Instance();
    Painter* painter = manager ? manager->painter : nullptr;
    if (!painter) return;
    painter->SetBrush(m_Brush);
    if (painter->BrushSelected() != m_Brush) return;  // a video is running or was refused
    // Select on the raised button lowers it. A second press on the same button skips both calls
    // and stays highlighted.
    if (s_LastBrush && s_LastBrush != this) s_LastBrush->Select();
    if (!m_Highlighted) Select();
    const auto& models = painter->brushDatas.m_BrushModels;
    if (painter->cursor && static_cast<size_t>(m_Brush) < models.size())
      painter->cursor->ShowHide(models[static_cast<size_t>(m_Brush)]._UseCursor);
  }));
}

// An icon 80 wide at height 0 goes to 100 wide at height 20, and the next call restores both from
// the stored origin.
void BrushButton::Select() {
  TakeOrigin();
  if (!m_Icon) return;
  if (m_Highlighted) {
    m_Icon->anchoredPosition = m_IconOriginPos;
    m_Icon->sizeDelta = m_IconOriginSize;
    m_Highlighted = false;
    if (s_LastBrush == this) s_LastBrush = nullptr;
    return;
  }
  m_Icon->anchoredPosition = m_IconOriginPos + engine::Vector2{0, 20};
  m_Icon->sizeDelta = m_IconOriginSize * 1.25f;
  m_Highlighted = true;
  s_LastBrush = this;
}

void ScrollViewPaintBrush::Awake() {
  CloseBrushPanel();
  Track(GameEvents::EventOnPainting.Subscribe([this] { OpenBrushPanel(); }));
  Track(GameEvents::EventOnPaintingEnd.Subscribe([this] { CloseBrushPanel(); }));
}

void ScrollViewPaintBrush::SetupContent() {
  for (size_t p = 0; p < entries.size(); ++p)
    if (entries[p]) entries[p]->SetupButton(static_cast<int>(p));
  // Lowering comes first: if entry 0 is already raised, it goes down and up again and ends
  // highlighted.
  if (BrushButton::s_LastBrush) BrushButton::s_LastBrush->Select();
  if (!entries.empty() && entries[0]) entries[0]->Select();
}

void ScrollViewPaintBrush::OpenBrushPanel() {
  SetupContent();
  if (!m_CanvasGroup) return;
  m_CanvasGroup->alpha = 1;
  m_CanvasGroup->interactable = m_CanvasGroup->blocksRaycasts = true;
}

// Alpha alone would only hide the panel; the other two flags stop it from taking touches.
void ScrollViewPaintBrush::CloseBrushPanel() {
  if (!m_CanvasGroup) return;
  m_CanvasGroup->alpha = 0;
  m_CanvasGroup->interactable = m_CanvasGroup->blocksRaycasts = false;
}
