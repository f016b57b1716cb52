#include "Lathe/ShapeAnalys.h"

#include <cmath>
#include <cstdio>
#include <numeric>

#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Wood.h"
#include "Progression/BossLevelManager.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneRenderer.h"

void ShapeAnalys::OnSingletonAwake() {
  Accuracy = 0;
  Track(GameManager::EventOnSmooting.Subscribe([this] { OnSmoothing(); }));
  Track(GameManager::EventOnPainting.Subscribe([this] { OnPainting(); }));
  m_BossSteps = BossLevelManager::OnBossNextStep.Subscribe([this](int step) { AnalyseBossShape(step); });
}

void ShapeAnalys::OnDestroy() {
  if (IsDuplicate()) return;
  EventOnLevelFailed.Clear();
  EventOnLevelCompleted.Clear();
}

float ShapeAnalys::Score(const engine::Image& minimap, const engine::Sprite& target) const {
  if (!target.texture || minimap.Empty()) return 0;
  const engine::Image& t = target.texture->GetImage();
  const int w = minimap.Width(), h = minimap.Height();
  if (target.width != w || target.height != h)
    engine::Log::Warning("The target silhouette " + target.name + " is not the minimap's size");
  long mismatches = 0;
  for (int j = 0; j < h; ++j) {
    const engine::Color32* row = minimap.Row(j);
    for (int i = 0; i < w; ++i) {
      const int ta = t.GetPixel(target.x + i, target.y + j).a;
      if (std::abs(static_cast<int>(row[i].a) - ta) > 25) ++mismatches;  // alpha difference above 0.1
    }
  }
  const float ratio = static_cast<float>(mismatches) / static_cast<float>(w * h);
  return engine::Clamp01((ratio - accuracyRange.x) / (accuracyRange.y - accuracyRange.x));
}

float ShapeAnalys::Analyse() {
  GameManager* gm = GameManager::Instance();
  engine::Camera* cam = gm ? gm->reference.SiloueteCam : nullptr;
  engine::SpriteRef target = gm ? gm->CurrentSprite() : nullptr;
  if (!cam || !cam->targetTexture || !target) {
    engine::Log::Error("Shape analysis needs the silhouette camera, its minimap and a target silhouette");
    return 0;
  }
  engine::SceneRenderer::Get().RenderCamera(*cam, nullptr);
  cam->targetTexture->ReadPixels(a);
  const float score = Score(a, *target);
  char buf[64];
  std::snprintf(buf, sizeof buf, "shape accuracy is: %g", static_cast<double>(score));
  engine::Log::Info(buf);
  return score;
}

void ShapeAnalys::AnalyseBossShape(int /*step*/) {
  isBossMode = true;
  bossModeAccuracy.push_back(Analyse());
}

void ShapeAnalys::OnSmoothing() {
  Accuracy = Analyse();
  LevelManager* level = LevelManager::Instance();
  if (Accuracy <= (level ? level->MinAccuracy() : 0.0f)) {
    EventOnLevelFailed.Fire();
  } else if (Accuracy >= autoPerfectShapeTreshold) {
    if (PerfectShapeController* perfect = PerfectShapeController::Instance())
      perfect->StartRoutine(perfect->MakePerfectShape());
  }
}

void ShapeAnalys::OnPainting() {
  m_BossSteps.Reset();
  if (isBossMode && !bossModeAccuracy.empty())
    Accuracy = std::accumulate(bossModeAccuracy.begin(), bossModeAccuracy.end(), 0.0f) /
               static_cast<float>(bossModeAccuracy.size());
  else
    Accuracy = std::max(Accuracy, Analyse());
  if (Accuracy > 0) Accuracy = std::min(1.0f, Accuracy + 0.1f);
  EventOnLevelCompleted.Fire();
}

bool ShapeAnalys::IsPlayerLoostWood() const {
  Wood* wood = Wood::Instance();
  if (!wood || !wood->meshDef || wood->meshDef->Loops.empty()) return false;
  for (const auto& l : wood->meshDef->Loops)
    if (l.halfWidth > lostWoodTreshold) return false;
  return true;
}
