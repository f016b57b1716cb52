/*
 * Switches the target shape's objects on and off as game events arrive and rebuilds what they
 * draw. Visibility and content are separate: the event handlers set the active state, while
 * SetAllShapes and ChangeShapes hand a sprite to Show, which builds the two outlines and the
 * minimap picture without activating anything. Show also records the sprite and the pixel size it
 * built for, and Update compares against these to decide on a rebuild.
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
void SetActive(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
bool IsBoss() {
  BossLevelManager* b = BossLevelManager::Instance();
  return b && b->IsBossLevel();
}
}  // namespace

void HelperSprites::OnSingletonAwake() {
  const ABFlags& ab = ABTestManager::Get();
  // The flag can only be switched on here; a value set on the component beforehand survives.
  dashedOutline = dashedOutline || ab.DashedOutline;
  Track(GameEvents::EventOnStartGame.Subscribe([this] {
    const bool counter = ABTestManager::Get().CounterTestingVersion;
    SetActive(shape, !counter);
    if (minimap) minimap->SetActive(counter);
  }));
  // Smoothing hides the carving outline only; the minimap stays until painting starts.
  Track(GameEvents::EventOnSmooting.Subscribe([this] { SetActive(shape, false); }));
  Track(GameEvents::EventOnPainting.Subscribe([this] {
    if (minimap) minimap->SetActive(false);
  }));
  Track(LevelEvents::EventOnLevelCompleted.Subscribe([this](bool) {
    const LevelView* level = LevelView::Current();
    // A forced final is left to the EventOnFinalForced handler below. On boss levels neither
    // handler shows the finished shape.
    if (level && !level->WasFinalForced() && !IsBoss()) SetActive(finalShape, true);
  }));
  Track(GameEvents::EventOnFinalForced.Subscribe([this] {
    if (!IsBoss()) SetActive(finalShape, true);
    SetActive(shape, false);
    if (minimap) minimap->SetActive(false);
  }));
  Track(GameEvents::EventOnLevelIncrease.Subscribe([this] { SetAllShapes(); }));
  Track(GameEvents::EventOnNextLevel.Subscribe([this] { SetActive(finalShape, false); }));
}

void HelperSprites::Start() {
  // In the counter-testing version the objects keep the active state they came with until
  // EventOnStartGame; otherwise they start hidden.
  if (!ABTestManager::Get().CounterTestingVersion) DisableAllShapes();
  SetAllShapes();
  if (minimapShape) minimapShape->SetActive(false);
  Track(GameEvents::EventOnReplayingLevel.Subscribe([this] { SetAllShapes(); }));
  Track(GameEvents::EventOnSpecificShape.Subscribe([this] { SetAllShapes(); }));
}

void HelperSprites::DisableAllShapes() {
  if (minimap) minimap->SetActive(false);
  SetActive(shape, false);
  SetActive(finalShape, false);
}

float HelperSprites::WorldPerPixel() const {
  const engine::Camera* cam = viewCamera ? viewCamera : engine::Camera::main();
  // Zero means the size is unknown, as with no camera or a perspective one. An orthographicSize of
  // 5 over 1000 pixels gives 2 * 5 / 1000 = 0.01.
  if (!cam || !cam->orthographic || cam->pixelHeight() <= 0) return 0;
  return 2 * cam->orthographicSize / static_cast<float>(cam->pixelHeight());
}

void HelperSprites::Show(const engine::SpriteRef& sprite) {
  if (!sprite) return;
  m_Shown = sprite;
  const float pixel = WorldPerPixel();
  m_BuiltPixel = pixel;
  const TurnedProfile* profile = FindTargetProfile(sprite->name);
  // Outlines are thin strips over the piece, so only the line's pixels cost anything. A
  // known profile gives a smooth curve with soft edges; otherwise the strips follow the
  // picture's edge (one unit across, as the silhouette camera frames it).
  auto outline = [&](engine::MeshRenderer* r, float thickness, bool dashed) {
    if (!r) return;
    auto* f = r->gameObject().GetComponent<engine::MeshFilter>();
    if (!f) return;
    if (profile) {
      SilhouetteOutline::RibbonStyle style;
      style.thickness = thickness;
      // Without a pixel size the soft edge falls back to a share of the line: a thickness of 0.012
      // gives a feather of 0.0015.
      style.feather = pixel > 0 ? pixel : thickness / 8;
      style.tolerance = style.feather / 8;
      style.dashed = dashed;
      f->mesh = SilhouetteOutline::ProfileOutlineMesh([profile](float h) { return profile->RadiusAt(h); },
                                                      profilePlacement, style);
    } else {
      f->mesh = SilhouetteOutline::OutlineMesh(*sprite, outlineSize, outlineSize, thickness, dashed);
    }
  };
  outline(shape, 0.012f, dashedOutline);
  outline(finalShape, 0.02f, false);
  if (minimapRenderer && minimapRenderer->material()) {
    if (!m_Filled || m_FilledFrom != sprite) {
      m_Filled = SilhouetteOutline::Filled(*sprite, {60, 40, 30, 220});
      m_FilledFrom = sprite;
    }
    minimapRenderer->material()->SetTexture("_MainTex", m_Filled);
  }
}

void HelperSprites::SetAllShapes() {
  if (const LevelView* level = LevelView::Current()) Show(level->CurrentSprite());
}

void HelperSprites::ChangeShapes() {
  const LevelView* level = LevelView::Current();
  if (!level || level->Shapes().empty()) return;
  const std::vector<engine::SpriteRef>& shapes = level->Shapes();
  // The index advances before it is used, so with three shapes the first calls show entries 1, 2
  // and 0.
  shapesChangeIndex = (shapesChangeIndex + 1) % static_cast<int>(shapes.size());
  Show(shapes[static_cast<size_t>(shapesChangeIndex)]);
}

void HelperSprites::Update() {
  // The soft edges are one pixel wide: rebuild when the screen size changes.
  if (m_Shown) {
    const float pixel = WorldPerPixel();
    // The 1% margin is relative to the larger size: from 0.01, a change to 0.01005 is ignored and
    // one to 0.0102 rebuilds. The strict comparison keeps two unknown sizes of 0 from rebuilding
    // every frame.
    if (std::fabs(pixel - m_BuiltPixel) > 0.01f * std::max(pixel, m_BuiltPixel)) Show(m_Shown);
  }
  if (engine::Input::KeyboardAvailable() && engine::Input::GetKeyDown(engine::Key::A)) ChangeShapes();
}
