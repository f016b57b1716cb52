/*
 * Input events only change state here: a press starts the hold timer, a release ends the stroke,
 * and the frame update reads both to decide whether to lay a stamp. Choosing a brush swaps its
 * movement data, tool model, spray and cursor together, then applies the current colour again so
 * that the new tool wears it. The brush list, the tool models and the unlocked flags share one
 * index, so they are built in one pass and an entry without a tool still takes a place.
 */
#include "Finishing/Painter.h"

#include "Finishing/Brush.h"
#include "Finishing/ColorMask.h"
#include "Finishing/PaintCursor.h"
#include "Finishing/PaintingView.h"
#include "Finishing/StencilTextureManager.h"
#include "Finishing/TexturePainter.h"
#include "Lathe/DragReader.h"
#include "Lathe/Helper.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodVisual.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshComponents.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

namespace {
const int kColorTexture2 = engine::PropertyToID("_ColorTexture2");
}

void Painter::Awake() {
  // Called directly first because a piece may already exist; the event covers only later changes.
  FollowWood();
  Track(WoodManager::OnWoodChanged.Subscribe([this](Wood*) { FollowWood(); }));
  Track(DragReader::EventOnPointerDown.Subscribe([this] { OnPointerDown(); }));
  Track(DragReader::EventOnPointerUp.Subscribe([this] { OnPointerUp(); }));
  Track(DragReader::EventOnDragScreenSpace.Subscribe([this](engine::Vector2) { OnDrag(); }));
  // No stamps between zones: from the next-zone press until the new zone is shown.
  Track(StencilTextureManager::EventOnNextStepClicked.Subscribe([this] { m_CanPaint = false; }));
  // Only a report of true reopens painting; false leaves the flag as the next-zone press set it.
  Track(WoodVisual::OnTresholdStepReached.Subscribe([this](bool shown) {
    if (shown) m_CanPaint = true;
  }));
}

void Painter::Start() {
  // The palette initialises its buttons in its own first frame; it may not have run yet,
  // so its colour arrives through the click it makes when the palette is shown.
  Track(PaintingView::EventOnColorButtonClicked.Subscribe([this](engine::Color c) { OnColorChanged(c); }));
  if (PaintingView* view = PaintingView::Instance()) OnColorChanged(view->ActiveColor());
  UpdatePosToCursor();
}

// The event is static and outlives the painter, so clearing it drops the handlers of every
// subscriber. The mover is reset before its pointer is let go.
void Painter::OnDestroy() {
  EventOnPaint.Clear();
  if (m_MovementDatas) m_MovementDatas->ResetMover();
  m_MovementDatas = nullptr;
}

// Prefers the renderer's transform and falls back to the piece's own mesh transform. With no piece
// the pointer becomes null, so callers of LogTransform must expect that.
void Painter::FollowWood() {
  Wood* wood = Wood::Instance();
  m_Mesh = wood ? (wood->mRenderer ? &wood->mRenderer->transform() : wood->m_MeshTr) : nullptr;
}

engine::Transform* Painter::ToolHolder() const {
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void Painter::InitBrush() {
  m_Unlocked.clear();
  brushModels.clear();
  engine::Transform* holder = ToolHolder();
  for (const BrushModel& m : brushDatas.m_BrushModels) {
    // A brush without a video is open from the start. One with a video is open only if 1 was saved
    // under its id; a missing entry reads as 0 and stays locked.
    const bool unlocked = !m._WithRV || engine::Settings::GetInt(m.GetSaveId(), 0) == 1;
    m_Unlocked.push_back(unlocked);
    Brush* tool = nullptr;
    if (m._BrushPrefab && holder) {
      engine::GameObject* obj = gameObject().scene().Instantiate(m._BrushPrefab, holder);
      tool = obj ? obj->GetComponent<Brush>() : nullptr;
      if (!tool && obj) engine::Log::Error("Brush " + std::to_string(m._ID) + "'s tool model has no Brush on it");
      // Every tool starts hidden; SelectBrush shows the chosen one.
      if (obj) obj->SetActive(false);
    }
    if (tool) tool->_IsUnlocked = unlocked;
    brushModels.push_back(tool);
  }
  brushActive = brushModels.empty() ? nullptr : brushModels.front();
}

bool Painter::BrushUnlocked(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_Unlocked.size() && m_Unlocked[static_cast<size_t>(i)];
}

// The tools are built on the first call, when the flag count does not yet match the brush count.
// For a locked brush the selection changes only in the video callback, so a caller can compare
// BrushSelected with i afterwards to learn whether the choice has gone through.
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
      if (static_cast<size_t>(i) < brushModels.size() && brushModels[static_cast<size_t>(i)])
        brushModels[static_cast<size_t>(i)]->_IsUnlocked = true;
      // A single-use brush is unlocked in memory only, so it is not remembered through the
      // settings.
      if (!m._UniqueUse) engine::Settings::SetInt(m.GetSaveId(), 1);
      SelectBrush(i);
    });
    return;
  }
  SelectBrush(i);
}

// Expects an index already checked by SetBrush. The old mover is reset before the new one is
// initialised, and the colour comes last because OnColorChanged reads the active tool and spray
// set here.
void Painter::SelectBrush(int i) {
  const BrushModel& model = brushDatas.m_BrushModels[static_cast<size_t>(i)];
  m_BrushSelected = i;
  if (m_MovementDatas) m_MovementDatas->ResetMover();
  // A borrowed pointer: the brush model keeps ownership, so the brush list must not be replaced
  // while this is in use.
  m_MovementDatas = model._BrushMovementDatas.get();
  if (m_MovementDatas) {
    m_MovementDatas->InitMover();
    m_Distance = m_MovementDatas->_Distance;
  }
  if (engine::Transform* holder = ToolHolder()) {
    holder->setLocalPosition(model._BrushPositionOffset);
    holder->setLocalRotation(engine::Quaternion::Euler(model._BrushRotationOffset));
  }
  m_StampScale = 1;
  // Hiding comes before showing, so choosing the same brush again leaves its tool visible.
  if (brushActive) brushActive->gameObject().SetActive(false);
  brushActive = static_cast<size_t>(i) < brushModels.size() ? brushModels[static_cast<size_t>(i)] : nullptr;
  if (brushActive) brushActive->gameObject().SetActive(true);
  if (sprayParticles && sprayParticles != (brushActive ? brushActive->_ParticlesSystem : nullptr))
    sprayParticles->Stop();
  sprayParticles = brushActive ? brushActive->_ParticlesSystem : nullptr;
  if (cursor) cursor->ShowHide(model._UseCursor);
  OnColorChanged(m_Color);
}

// The tool's body gets a more saturated colour than the paint: with saturationSub at 0.5, a
// saturation of 0.3 becomes 0.8, and 0.7 is clamped to 1. The alpha of `c` is ignored; it comes
// from the spray, or from sprayAlpha without one. Writing that same alpha back to the spray keeps
// it steady over repeated colour changes.
void Painter::OnColorChanged(engine::Color c) {
  float h = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(c, h, s, v);
  const engine::Color body = engine::Color::HSVToRGB(h, std::clamp(s + saturationSub, 0.0f, 1.0f), v);
  const float a = sprayParticles ? sprayParticles->startColor.a : sprayAlpha;
  if (brushActive) {
    if (brushActive->_ColorMask) brushActive->_ColorMask->SetColor(mainColorId, body);
    brushActive->PlayChangeColor();
    if (BrushSquash* squash = brushActive->_SkinnedMeshRenderer; squash && squash->tinted)
      for (const auto& m : squash->tinted->materials)
        if (m) m->SetColor(kColorTexture2, {c.r, c.g, c.b, a});
  }
  if (sprayParticles) sprayParticles->startColor = {c.r, c.g, c.b, a};
  m_Color = {c.r, c.g, c.b, a};
}

// Repeated values are not filtered: each call notifies the canvas painter again, so callers should
// call this only on a real change, as OnPointerUp does.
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

// PaintingManager also calls this when the stage ends, perhaps with no finger down, so the end of
// a stroke is reported only if one was running.
void Painter::OnPointerUp() {
  m_Hold.Stop();
  if (m_IsPainting) SetIsPainting(false);
  if (cursor) cursor->SetFill(0);
  if (sprayParticles) sprayParticles->Stop();
}

void Painter::OnDrag() {
  if (!m_CanPaint) return;
  if (cursor) cursor->Move(engine::Input::pointerPosition());
  // During the hold the tool follows the finger over the piece.
  if (!m_IsPainting) UpdatePosToCursor();
}

// A ray that misses the piece leaves the tool where it was.
void Painter::UpdatePosToCursor() {
  if (!texPaint) return;
  engine::Vector2 uv;
  engine::RaycastHit hit;
  if (texPaint->HitTestUVPosition(engine::Input::pointerPosition(), uv, hit)) UpdatePosition(hit.point);
}

void Painter::UpdatePosition(engine::Vector3 point) {
  if (!m_MovementDatas) {
    engine::Log::Error("Movement data can't be NULL");
    return;
  }
  m_MovementDatas->Move(point);
}

// The weight moves by speed times frame time and stays in 0..100: at 400 a second, a 0.05 s frame
// moves it by 20, so a full press takes a quarter of a second. At either end nothing is written.
void Painter::BlendshapeBrush(bool active, float speed) {
  BrushSquash* squash = brushActive ? brushActive->_SkinnedMeshRenderer : nullptr;
  if (!squash) return;
  const float step = speed * engine::Time::deltaTime();
  const float w = squash->GetBlendShapeWeight();
  const float next = std::clamp(w + (active ? step : -step), 0.0f, 100.0f);
  if (next != w) squash->SetBlendShapeWeight(next);
}

void Painter::Update() {
  const engine::Vector2 pointer = engine::Input::pointerPosition();
  // Stepped before the painting check below, so the frame that completes the hold can already lay
  // a stamp.
  if (m_Hold.Running() && m_Hold.Step(engine::Time::deltaTime())) SetIsPainting(true);
  if (cursor) {
    if (m_CanPaint) cursor->Move(pointer);
    cursor->SetFill(m_IsPainting ? 1.0f : m_Hold.Fill());
  }
  if (!m_IsPainting || !m_CanPaint || !texPaint ||
      static_cast<size_t>(m_BrushSelected) >= brushDatas.m_BrushModels.size()) {
    BlendshapeBrush(false, 400);
    if (sprayParticles && sprayParticles->isEmitting()) sprayParticles->Stop();
    return;
  }
  engine::RaycastHit hit;
  if (!texPaint->Paint(brushDatas.m_BrushModels[static_cast<size_t>(m_BrushSelected)], m_Color, pointer, hit,
                       m_StampScale)) {
    // Over the background: the tool drifts to just under the finger, in front of the camera.
    if (engine::Camera* cam = Helper::MainCamera()) {
      const engine::Ray ray = cam->ScreenPointToRay(pointer);
      // Tested here because UpdatePosition logs an error without movement data, which would repeat
      // on every frame spent off the piece.
      if (m_MovementDatas) UpdatePosition(ray.origin + ray.direction * 3.0f);
    }
    BlendshapeBrush(false, 400);
    if (sprayParticles && sprayParticles->isEmitting()) sprayParticles->Stop();
    return;
  }
  // The flag and the count are updated before the event fires, so its handlers see this stamp
  // included.
  m_HasPaint = true;
  ++m_Stamps;
  EventOnPaint.Fire();
  UpdatePosition(hit.point);
  BlendshapeBrush(true, 400);
  // A spray that is already emitting is left running, not started again on every stamp.
  if (sprayParticles && !sprayParticles->isEmitting()) sprayParticles->Play();
}
