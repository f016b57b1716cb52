/*
 * Starting the painting stage selects the first brush and shows the tools; ending it closes the
 * stroke and hides them. The painted answer comes from the painter or a separate mark.
 */
#include "Finishing/PaintingManager.h"

#include "Finishing/PaintCursor.h"
#include "Finishing/Painter.h"
#include "Finishing/TexturePainter.h"
#include "Game/GameEvents.h"

bool PaintingManager::HasPlayerPainted() const { return m_MarkedPainted || (painter && painter->HasPaint()); }

void PaintingManager::OnSingletonAwake() {
  Track(GameEvents::EventOnPainting.Subscribe([this] {
    if (painter) painter->SetBrush(0);
    if (m_PainterVisual) m_PainterVisual->SetActive(true);
  }));
  Track(GameEvents::EventOnPaintingEnd.Subscribe([this] {
    // Ends a stroke still held when the stage closes.
    if (painter) painter->OnPointerUp();
    if (painter && painter->cursor) painter->cursor->ShowHide(false);
    if (m_PainterVisual) m_PainterVisual->SetActive(false);
  }));
}

void PaintingManager::Start() {
  if (texPainter) texPainter->ClearRenderTex();
  if (m_PainterVisual) m_PainterVisual->SetActive(false);
}
