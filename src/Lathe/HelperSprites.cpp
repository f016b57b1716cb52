/*
 * Game events drive two separate things here: which outlines and pictures are switched on, and
 * which sprite they show. Show records the sprite with the current pixel size in one request per
 * outline, and a mesh is built at once only for an outline whose object is active. A hidden
 * outline keeps its request until SetOutlineActive turns it on, or until Update finds it active.
 * Update also repeats Show when the view's scale has drifted, so the soft edges keep their width
 * on screen.
 */
#include "Lathe/HelperSprites.h"

#include <algorithm>
#include <cmath>

#include "Game/ABTestManager.h"
#include "Game/GameEvents.h"
#include "Game/LevelView.h"
#include "Lathe/SilhouetteOutline.h"
#include "Lathe/TurnedProfile.h"
#include "Progression/BossLevelManager.h"
#include "engine/core/Input.h"

namespace {
bool IsBoss() {
  BossLevelManager* b = BossLevelManager::Instance();
  return b && b->IsBossLevel();
}
}  // namespace

void HelperSprites::OnSingletonAwake() {
  const ABFlags& ab = ABTestManager::Get();
  // The flag can only add dashes, never remove them. It has to be settled before Start, because
  // Show copies it into the request.
  dashedOutline = dashedOutline || ab.DashedOutline;
  Track(GameEvents::EventOnStartGame.Subscribe([this] {
    const bool counter = ABTestManager::Get().CounterTestingVersion;
    SetOutlineActive(shape, m_ShapeOutline, !counter);
    if (minimap) minimap->SetActive(counter);
  }));
  Track(GameEvents::EventOnSmooting.Subscribe([this] { SetOutlineActive(shape, m_ShapeOutline, false); }));
  Track(GameEvents::EventOnPainting.Subscribe([this] {
    if (minimap) minimap->SetActive(false);
  }));
  Track(LevelEvents::EventOnLevelCompleted.Subscribe([this](bool) {
    // A forced finish is left to the EventOnFinalForced handler, which also hides the carving
    // outline.
    const LevelView* level = LevelView::Current();
    if (level && !level->WasFinalForced() && !IsBoss()) SetOutlineActive(finalShape, m_FinalOutline, true);
  }));
  Track(GameEvents::EventOnFinalForced.Subscribe([this] {
    if (!IsBoss()) SetOutlineActive(finalShape, m_FinalOutline, true);
    SetOutlineActive(shape, m_ShapeOutline, false);
    if (minimap) minimap->SetActive(false);
  }));
  Track(GameEvents::EventOnLevelIncrease.Subscribe([this] { SetAllShapes(); }));
  Track(GameEvents::EventOnNextLevel.Subscribe([this] { SetOutlineActive(finalShape, m_FinalOutline, false); }));
}

void HelperSprites::Start() {
  // Hiding comes before SetAllShapes so that the requests it makes stay pending instead of
  // building meshes for hidden outlines.
  if (!ABTestManager::Get().CounterTestingVersion) DisableAllShapes();
  SetAllShapes();
  if (minimapShape) minimapShape->SetActive(false);
  Track(GameEvents::EventOnReplayingLevel.Subscribe([this] { SetAllShapes(); }));
  Track(GameEvents::EventOnSpecificShape.Subscribe([this] { SetAllShapes(); }));
}

void HelperSprites::DisableAllShapes() {
  if (minimap) minimap->SetActive(false);
  SetOutlineActive(shape, m_ShapeOutline, false);
  SetOutlineActive(finalShape, m_FinalOutline, false);
}

float HelperSprites::WorldPerPixel() const {
  const engine::Camera* cam = viewCamera ? viewCamera : engine::Camera::main();
  if (!cam || !cam->orthographic || cam->pixelHeight() <= 0) return 0;
  // An orthographic view is twice its size high: size 5 on 1000 pixels gives 0.01 units per pixel.
  // The 0 returned above means unknown, and Make then picks its own edge width.
  return 2 * cam->orthographicSize / static_cast<float>(cam->pixelHeight());
}

void HelperSprites::Show(const engine::SpriteRef& sprite) {
  if (!sprite) return;
  m_Shown = sprite;
  const float pixel = WorldPerPixel();
  m_BuiltPixel = pixel;
  // The last value is `made`: false marks the mesh as still to be built.
  Request(shape, m_ShapeOutline, {sprite, pixel, profilePlacement, 0.012f, dashedOutline, false});
  Request(finalShape, m_FinalOutline, {sprite, pixel, profilePlacement, 0.02f, false, false});
  if (minimapRenderer && minimapRenderer->material()) {
    // Zooming calls Show again with the same sprite, so the filled picture is made anew only for a
    // different one.
    if (!m_Filled || m_FilledFrom != sprite) {
      m_Filled = SilhouetteOutline::Filled(*sprite, {60, 40, 30, 220});
      m_FilledFrom = sprite;
    }
    minimapRenderer->material()->SetTexture("_MainTex", m_Filled);
  }
}

void HelperSprites::Request(engine::MeshRenderer* r, OutlineRequest& slot, OutlineRequest wanted) {
  slot = std::move(wanted);
  if (r && r->gameObject().activeSelf()) Make(r, slot);
}

void HelperSprites::Make(engine::MeshRenderer* r, OutlineRequest& request) {
  // Set before the early returns, so a renderer without a mesh filter is not tried again every
  // frame by Update.
  request.made = true;
  if (!r || !request.sprite) return;
  auto* f = r->gameObject().GetComponent<engine::MeshFilter>();
  if (!f) return;
  // Outlines are thin strips over the piece, so only the line's pixels cost anything. A
  // known profile gives a smooth curve with soft edges; otherwise the strips follow the
  // picture's edge (one unit across, as the silhouette camera frames it).
  if (const TurnedProfile* profile = FindTargetProfile(request.sprite->name)) {
    SilhouetteOutline::RibbonStyle style;
    style.thickness = request.thickness;
    // With no known pixel size the fade is an eighth of the line: 0.012 gives 0.0015.
    style.feather = request.pixel > 0 ? request.pixel : request.thickness / 8;
    style.tolerance = style.feather / 8;
    style.dashed = request.dashed;
    f->mesh = SilhouetteOutline::ProfileOutlineMesh([profile](float h) { return profile->RadiusAt(h); },
                                                    request.placement, style);
  } else {
    f->mesh = SilhouetteOutline::OutlineMesh(*request.sprite, outlineSize, outlineSize, request.thickness,
                                             request.dashed);
  }
}

void HelperSprites::SetOutlineActive(engine::MeshRenderer* r, OutlineRequest& request, bool on) {
  if (!r) return;
  // The mesh is built before the object is activated, so the previous target's outline does not
  // appear.
  if (on && !request.made) Make(r, request);
  r->gameObject().SetActive(on);
}

void HelperSprites::SetAllShapes() {
  if (const LevelView* level = LevelView::Current()) Show(level->CurrentSprite());
}

void HelperSprites::ChangeShapes() {
  const LevelView* level = LevelView::Current();
  if (!level || level->Shapes().empty()) return;
  const std::vector<engine::SpriteRef>& shapes = level->Shapes();
  // With three shapes the index runs 1, 2, 0, so the first press shows the second shape.
  shapesChangeIndex = (shapesChangeIndex + 1) % static_cast<int>(shapes.size());
  Show(shapes[static_cast<size_t>(shapesChangeIndex)]);
}

void HelperSprites::Update() {
  // An outline switched on from outside gets its mesh here, before it is drawn.
  if (!m_ShapeOutline.made && shape && shape->gameObject().activeSelf()) Make(shape, m_ShapeOutline);
  if (!m_FinalOutline.made && finalShape && finalShape->gameObject().activeSelf()) Make(finalShape, m_FinalOutline);
  // The soft edges are one pixel wide: rebuild when the screen size changes.
  if (m_Shown) {
    const float pixel = WorldPerPixel();
    // The 1% is taken from the larger size: 0.01 to 0.01005 is ignored, 0.01 to 0.0102 rebuilds.
    // Small steps still add up, since m_BuiltPixel changes only in Show, and two zero sizes never
    // trigger a rebuild.
    if (std::fabs(pixel - m_BuiltPixel) > 0.01f * std::max(pixel, m_BuiltPixel)) Show(m_Shown);
  }
  if (engine::Input::KeyboardAvailable() && engine::Input::GetKeyDown(engine::Key::A)) ChangeShapes();
}
