#include "Finishing/Painter.h"

#include "Finishing/PaintCursor.h"
#include "Finishing/PaintingView.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TexturePainter.h"
#include "Lathe/DragReader.h"
#include "Lathe/WoodVisual.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

void Painter::Awake() {
  Track(DragReader::EventOnPointerDown.Subscribe([this] { OnPointerDown(); }));
  Track(DragReader::EventOnPointerUp.Subscribe([this] { OnPointerUp(); }));
  // No stamps between zones: from the next-zone press until the new zone is shown.
  Track(StencilTextureManager::EventOnNextStepClicked.Subscribe([this] { m_CanPaint = false; }));
  Track(WoodVisual::OnTresholdStepReached.Subscribe([this](bool shown) {
    if (shown) m_CanPaint = true;
  }));
}

void Painter::Start() {
  // The palette initialises its buttons in its own first frame; it may not have run yet,
  // so its colour arrives through the click it makes when the palette is shown.
  Track(PaintingView::EventOnColorButtonClicked.Subscribe([this](engine::Color c) { OnColorChanged(c); }));
  if (PaintingView* view = PaintingView::Instance()) OnColorChanged(view->ActiveColor());
}

void Painter::OnDestroy() { EventOnPaint.Clear(); }

void Painter::InitBrush() {
  m_Unlocked.clear();
  for (const BrushModel& m : brushDatas.m_BrushModels)
    m_Unlocked.push_back(!m._WithRV || engine::Settings::GetInt(m.GetSaveId(), 0) == 1);
}

bool Painter::BrushUnlocked(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_Unlocked.size() && m_Unlocked[static_cast<size_t>(i)];
}

void Painter::SetBrush(int i) {
  if (m_Unlocked.size() != brushDatas.m_BrushModels.size()) InitBrush();
  if (i < 0 || static_cast<size_t>(i) >= brushDatas.m_BrushModels.size()) {
    engine::Log::Error("No brush " + std::to_string(i) + ": the selection stays as it was");
    return;
  }
  const BrushModel& model = brushDatas.m_BrushModels[static_cast<size_t>(i)];
  if (model._WithRV && !m_Unlocked[static_cast<size_t>(i)]) {
    engine::Sdk::ShowRewardedVideo(LifeToken(), [this, i](bool watched) {
      if (!watched || static_cast<size_t>(i) >= m_Unlocked.size()) return;
      const BrushModel& m = brushDatas.m_BrushModels[static_cast<size_t>(i)];
      m_Unlocked[static_cast<size_t>(i)] = true;
      if (!m._UniqueUse) engine::Settings::SetInt(m.GetSaveId(), 1);
      SelectBrush(i);
    });
    return;
  }
  SelectBrush(i);
}

void Painter::SelectBrush(int i) {
  m_BrushSelected = i;
  m_StampScale = 1;
  if (cursor) cursor->ShowHide(brushDatas.m_BrushModels[static_cast<size_t>(i)]._UseCursor);
  OnColorChanged(m_Color);
}

void Painter::OnColorChanged(engine::Color c) { m_Color = {c.r, c.g, c.b, sprayAlpha}; }

void Painter::SetIsPainting(bool v) {
  m_IsPainting = v;
  if (!texPaint) return;
  if (v)
    texPaint->OnStartPaint();
  else
    texPaint->OnEndPaint();
}

void Painter::OnPointerDown() {
  if (gameObject().activeInHierarchy()) m_Hold.Start(paintDelay);
  if (cursor) cursor->Move(engine::Input::pointerPosition());
}

void Painter::OnPointerUp() {
  m_Hold.Stop();
  if (m_IsPainting) SetIsPainting(false);
  if (cursor) cursor->SetFill(0);
}

void Painter::Update() {
  const engine::Vector2 pointer = engine::Input::pointerPosition();
  if (m_Hold.Running() && m_Hold.Step(engine::Time::deltaTime())) SetIsPainting(true);
  if (cursor) {
    if (m_CanPaint) cursor->Move(pointer);
    cursor->SetFill(m_IsPainting ? 1.0f : m_Hold.Fill());
  }
  if (!m_IsPainting || !m_CanPaint || !texPaint) return;
  if (static_cast<size_t>(m_BrushSelected) >= brushDatas.m_BrushModels.size()) return;
  engine::RaycastHit hit;
  if (!texPaint->Paint(brushDatas.m_BrushModels[static_cast<size_t>(m_BrushSelected)], m_Color, pointer, hit,
                       m_StampScale))
    return;
  m_HasPaint = true;
  ++m_Stamps;
  EventOnPaint.Fire();
}
