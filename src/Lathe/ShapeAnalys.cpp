#include "Lathe/ShapeAnalys.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>

#include "Game/GameEvents.h"
#include "Game/LevelView.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/RingSilhouette.h"
#include "Lathe/Wood.h"
#include "Progression/BossLevelManager.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"

namespace {
// Pixels whose alpha differs by more than 25 (0.1) between the minimap and the target
// picture's w x h window at (ox, oy); target pixels outside its picture read its nearest
// edge pixel.
long CountAlphaMismatches(const engine::Image& minimap, const engine::Image& t, int ox, int oy) {
  const int w = minimap.Width(), h = minimap.Height();
  long mismatches = 0;
  const bool inside = !t.Empty() && ox >= 0 && oy >= 0 && ox + w <= t.Width() && oy + h <= t.Height();
  for (int j = 0; j < h; ++j) {
    const uint8_t* a = reinterpret_cast<const uint8_t*>(minimap.Row(j)) + offsetof(engine::Color32, a);
    if (inside) {
      // One tight loop over the alpha bytes, four bytes apart in both rows.
      const uint8_t* b = reinterpret_cast<const uint8_t*>(t.Row(oy + j) + ox) + offsetof(engine::Color32, a);
      int rowCount = 0;
      for (int i = 0; i < w; ++i) {
        const int d = static_cast<int>(a[4 * i]) - static_cast<int>(b[4 * i]);
        rowCount += (d > 25) | (d < -25);
      }
      mismatches += rowCount;
    } else {
      for (int i = 0; i < w; ++i) {
        const int d = static_cast<int>(a[4 * i]) - static_cast<int>(t.GetPixel(ox + i, oy + j).a);
        mismatches += (d > 25) | (d < -25);
      }
    }
  }
  return mismatches;
}

// The piece on the lathe, or in a scene without one (a rig of its own) the first piece
// in the camera's scene.
const MeshDeform* ScoredPiece(const engine::Camera& camera) {
  if (const Wood* wood = Wood::Instance(); wood && wood->meshDef) return wood->meshDef;
  return camera.gameObject().scene().FindFirstActive<MeshDeform>();
}
}  // namespace

void ShapeAnalys::OnSingletonAwake() {
  Accuracy = 0;
  Track(GameEvents::EventOnSmooting.Subscribe([this] { OnSmoothing(); }));
  Track(GameEvents::EventOnPainting.Subscribe([this] { OnPainting(); }));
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
  const long mismatches = CountAlphaMismatches(minimap, t, target.x, target.y);
  const float ratio = static_cast<float>(mismatches) / static_cast<float>(w * h);
  return engine::Clamp01((ratio - accuracyRange.x) / (accuracyRange.y - accuracyRange.x));
}

float ShapeAnalys::Analyse() {
  const LevelView* level = LevelView::Current();
  engine::Camera* cam = level ? level->SilhouetteCamera() : nullptr;
  engine::SpriteRef target = level ? level->CurrentSprite() : nullptr;
  if (!cam || !cam->targetTexture || !target) {
    engine::Log::Error("Shape analysis needs the silhouette camera, its minimap and a target silhouette");
    return 0;
  }
  const MeshDeform* piece = ScoredPiece(*cam);
  if (!(piece ? DrawSilhouette(*cam, *piece, a) : RasteriseSilhouette(*cam, a))) return 0;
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
  const LevelView* level = LevelView::Current();
  m_LevelFailed = Accuracy <= (level ? level->MinAccuracy() : 0.0f);
  if (m_LevelFailed) {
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
  // A piece that failed its order stays failed: painting it does not count the level as
  // completed, so the counter does not move on and the end screen offers the retry.
  if (m_LevelFailed) return;
  EventOnLevelCompleted.Fire();
}

bool ShapeAnalys::IsPlayerLoostWood() const {
  Wood* wood = Wood::Instance();
  if (!wood || !wood->meshDef || wood->meshDef->Loops.empty()) return false;
  for (const auto& l : wood->meshDef->Loops)
    if (l.halfWidth > lostWoodTreshold) return false;
  return true;
}
