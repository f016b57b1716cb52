/*
 * Turns the current level's target sprite into PerfectLoops, then measures the rings of the
 * current piece against it or moves them onto it. The profile is rebuilt on Start and on three
 * level events, and meshDef follows the wood through its own event. Cutting code asks the overcut
 * checks, which also fire EventOnOvercarving for listeners. The animations run as routines that
 * write half widths over several frames and then update the mesh.
 */
#include "Lathe/PerfectShapeController.h"

#include <cmath>
#include <limits>

#include "Game/GameEvents.h"
#include "Game/LevelView.h"
#include "Lathe/Wood.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

void PerfectShapeController::OnSingletonAwake() {
  if (Wood* w = Wood::Instance()) meshDef = w->meshDef;
  Track(WoodManager::OnWoodChanged.Subscribe([this](Wood* w) { meshDef = w ? w->meshDef : nullptr; }));
  for (engine::Event<>* e :
       {&GameEvents::EventOnLevelIncrease, &GameEvents::EventOnReplayingLevel, &GameEvents::EventOnSpecificShape})
    Track(e->Subscribe([this] { InitializePerfectLoops(); }));
}

void PerfectShapeController::Start() { InitializePerfectLoops(); }

void PerfectShapeController::OnDestroy() {
  // The events are static, so a duplicate being destroyed must not clear the listeners of the
  // surviving instance.
  if (IsDuplicate()) return;
  EventOnOvercarving.Clear();
  EventOnPerfectShape.Clear();
}

std::vector<float> PerfectShapeController::ProfileFromSprite(const engine::Sprite& sprite, int rings, float axisScale) {
  std::vector<float> out(static_cast<size_t>(std::max(rings, 0)), 0.0f);
  if (!sprite.texture || rings <= 0) return out;
  const engine::Image& img = sprite.texture->GetImage();
  const int W = sprite.width > 0 ? sprite.width : img.Width();
  const int H = sprite.height > 0 ? sprite.height : img.Height();
  const int half = H / 2;
  for (int i = 0; i < rings; ++i) {
    const int x = engine::RoundToEven(static_cast<float>(i) / static_cast<float>(rings) * static_cast<float>(W - 1));
    float c = 0;
    for (int j = 0; H >= 2 && j < half; ++j)
      if (img.GetPixel(sprite.x + x, sprite.y + j).a > 0) {
        c = (0.5f - static_cast<float>(j) / static_cast<float>(half) * 0.5f) * axisScale;
        break;
      }
    out[static_cast<size_t>(rings - 1 - i)] = c;  // image columns run opposite to ring order
  }
  return out;
}

void PerfectShapeController::InitializePerfectLoops() {
  const LevelView* level = LevelView::Current();
  engine::SpriteRef sprite = level ? level->CurrentSprite() : nullptr;
  // Without a piece or a sprite the previous profile stays in place.
  if (!meshDef || !sprite) return;
  const float axisScale = meshDef->transform().lossyScale().y;
  PerfectLoops = ProfileFromSprite(*sprite, meshDef->LoopCount(), axisScale);
}

float PerfectShapeController::Target(int ring) const {
  return ring >= 0 && static_cast<size_t>(ring) < PerfectLoops.size() ? PerfectLoops[static_cast<size_t>(ring)] : 0.0f;
}

// A positive d means the ring is thinner than its target. The event fires at most once per call,
// with the deepest cut of the list.
bool PerfectShapeController::IsLoopsOverCutted(const std::vector<int>& loops, float _Margin) {
  if (!meshDef) return false;
  bool over = false;
  float deepest = 0;
  for (int ring : loops) {
    if (ring < 0 || ring >= meshDef->LoopCount()) continue;
    const float d = Target(ring) - meshDef->Loops[static_cast<size_t>(ring)].halfWidth;
    if (d > _Margin) {
      deepest = over ? std::max(deepest, d) : d;
      over = true;
    }
  }
  if (over) EventOnOvercarving.Fire(deepest);
  return over;
}

bool PerfectShapeController::IsLoopsOverCutted(int loop, float depth) {
  if (!meshDef || loop < 0 || loop >= meshDef->LoopCount()) return false;
  // Depth counts in tenths: a depth of 0.1 tolerates 0.01. Target 0.4 and half width 0.38 give d =
  // 0.01, so the event carries only the excess past the tolerance, not the full distance.
  const float d = Target(loop) - meshDef->Loops[static_cast<size_t>(loop)].halfWidth - depth / 10.0f;
  if (d > 0) {
    EventOnOvercarving.Fire(d);
    return true;
  }
  return false;
}

// Gives the smallest gap between pos and a ring's surface, negative once pos is inside one, and
// infinity when no ring is valid.
float PerfectShapeController::GetDistanceFromLoop(const std::vector<int>& loops, float pos) const {
  float best = std::numeric_limits<float>::infinity();
  if (!meshDef) return best;
  for (int ring : loops)
    if (ring >= 0 && ring < meshDef->LoopCount())
      best = std::min(best, std::fabs(pos) - meshDef->Loops[static_cast<size_t>(ring)].halfWidth);
  return best;
}

engine::Routine PerfectShapeController::MakePerfectShape() {
  if (!meshDef) co_return;
  const int n = meshDef->LoopCount();
  // The starting widths are saved because the loop below overwrites halfWidth; blending from the
  // live value would compound each frame's step.
  startWidth.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) startWidth[static_cast<size_t>(i)] = meshDef->Loops[static_cast<size_t>(i)].halfWidth;
  float p = 0;
  while (p < 1) {
    p += engine::Time::deltaTime() / perfectAnimTime;
    const float k = engine::Clamp01(p);
    for (int i = 0; i < n; ++i)
      meshDef->Loops[static_cast<size_t>(i)].SetHalfWidth(
          k >= 1 ? Target(i) : engine::LerpUnclamped(startWidth[static_cast<size_t>(i)], Target(i), k));
    meshDef->UpdateMesh();
    co_await engine::NextFrame{};
  }
  EventOnPerfectShape.Fire();
}

void PerfectShapeController::ApplyPerfectProfile() {
  if (!meshDef) return;
  for (int i = 0; i < meshDef->LoopCount(); ++i) meshDef->Loops[static_cast<size_t>(i)].SetHalfWidth(Target(i));
  meshDef->UpdateMesh();
}

// Blends from the ring's present width, not a saved one, over about half a second. The piece and
// the index are checked again each frame, since meshDef can change while the routine waits.
engine::Routine PerfectShapeController::RestoreRing(int ring, bool uploads) {
  float f = 0;
  while (f < 1) {
    f += 2 * engine::Time::deltaTime();
    if (meshDef && ring >= 0 && ring < meshDef->LoopCount()) {
      auto& loop = meshDef->Loops[static_cast<size_t>(ring)];
      loop.SetHalfWidth(engine::Lerp(loop.halfWidth + 0.025f, Target(ring), f));
      if (uploads) meshDef->UpdateMesh();
    }
    co_await engine::NextFrame{};
  }
}

void PerfectShapeController::RedoPointsList(const std::vector<int>& points, int /*marginPoint*/) {
  // The rings animate side by side, and only the last routine updates the shared mesh, which
  // spares one update per ring per frame.
  for (size_t i = 0; i < points.size(); ++i) StartRoutine(RestoreRing(points[i], i + 1 == points.size()));
}
