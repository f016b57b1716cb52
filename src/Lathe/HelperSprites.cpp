#include "Lathe/HelperSprites.h"

#include "Game/ABTestManager.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/SilhouetteOutline.h"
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
  dashedOutline = dashedOutline || ab.DashedOutline;
  Track(GameManager::EventOnStartGame.Subscribe([this] {
    const bool counter = ABTestManager::Get().CounterTestingVersion;
    SetActive(shape, !counter);
    if (minimap) minimap->SetActive(counter);
  }));
  Track(GameManager::EventOnSmooting.Subscribe([this] { SetActive(shape, false); }));
  Track(GameManager::EventOnPainting.Subscribe([this] {
    if (minimap) minimap->SetActive(false);
  }));
  Track(LevelManager::EventOnLevelCompleted.Subscribe([this](bool) {
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->WasFinalForced() && !IsBoss()) SetActive(finalShape, true);
  }));
  Track(GameManager::EventOnFinalForced.Subscribe([this] {
    if (!IsBoss()) SetActive(finalShape, true);
    SetActive(shape, false);
    if (minimap) minimap->SetActive(false);
  }));
  Track(GameManager::EventOnLevelIncrease.Subscribe([this] { SetAllShapes(); }));
  Track(GameManager::EventOnNextLevel.Subscribe([this] { SetActive(finalShape, false); }));
}

void HelperSprites::Start() {
  if (!ABTestManager::Get().CounterTestingVersion) DisableAllShapes();
  SetAllShapes();
  if (minimapShape) minimapShape->SetActive(false);
  Track(GameManager::EventOnReplayingLevel.Subscribe([this] { SetAllShapes(); }));
  Track(GameManager::EventOnSpecificShape.Subscribe([this] { SetAllShapes(); }));
}

void HelperSprites::DisableAllShapes() {
  if (minimap) minimap->SetActive(false);
  SetActive(shape, false);
  SetActive(finalShape, false);
}

void HelperSprites::Show(const engine::SpriteRef& sprite) {
  if (!sprite) return;
  // Outlines are drawn as thin strips over the picture's area (one unit across, as the
  // silhouette camera frames it), so only the line's pixels cost anything.
  auto outline = [&](engine::MeshRenderer* r, float thickness, bool dashed) {
    if (!r) return;
    if (auto* f = r->gameObject().GetComponent<engine::MeshFilter>())
      f->mesh = SilhouetteOutline::OutlineMesh(*sprite, outlineSize, outlineSize, thickness, dashed);
  };
  outline(shape, 0.012f, dashedOutline);
  outline(finalShape, 0.02f, false);
  if (minimapRenderer && minimapRenderer->material())
    minimapRenderer->material()->SetTexture("_MainTex", SilhouetteOutline::Filled(*sprite, {60, 40, 30, 220}));
}

void HelperSprites::SetAllShapes() {
  if (GameManager* gm = GameManager::Instance()) Show(gm->CurrentSprite());
}

void HelperSprites::ChangeShapes() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->shapes.empty()) return;
  shapesChangeIndex = (shapesChangeIndex + 1) % static_cast<int>(gm->shapes.size());
  Show(gm->shapes[static_cast<size_t>(shapesChangeIndex)]);
}

void HelperSprites::Update() {
  if (engine::Input::KeyboardAvailable() && engine::Input::GetKeyDown(engine::Key::A)) ChangeShapes();
}
