/*
 * Slides the piece from its present pose to a stage's pose and reports its arrival. Game events
 * start a move through Play, Update advances it, and Apply writes the blended pose. A change of
 * piece swaps the transform written to.
 */
#include "Lathe/WoodAnimations.h"

#include "Game/GameEvents.h"
#include "Lathe/Wood.h"
#include "Progression/BossLevelManager.h"
#include "engine/core/Time.h"

void WoodAnimations::Awake() {
  if (!mesh)
    if (Wood* w = Wood::Instance()) mesh = &w->transform();
  Track(GameEvents::EventOnPainting.Subscribe([this] { Play(&EventOnPaintingAnimationEnd, paintingPose); }));
  // Boss levels start no move here: the same end event fires after one second of real time.
  Track(GameEvents::EventOnFinal.Subscribe([this] {
    BossLevelManager* boss = BossLevelManager::Instance();
    if (boss && boss->IsBossLevel())
      Invoke(
          1.0f, [] { EventOnFinalAnimationEnd.Fire(); }, /*realtime=*/true);
    else
      Play(&EventOnFinalAnimationEnd, finalPose);
  }));
  Track(GameEvents::EventOnNextLevel.Subscribe([this] { Play(nullptr, orderPose); }));
  Track(WoodManager::OnWoodChanged.Subscribe([this](Wood* w) { mesh = w ? &w->transform() : nullptr; }));
}

void WoodAnimations::OnDestroy() {
  EventOnPaintingAnimationEnd.Clear();
  EventOnFinalAnimationEnd.Clear();
}

// A move begun during another starts from the pose reached so far, and the earlier move's end
// event is dropped unfired.
void WoodAnimations::Play(engine::Event<>* finalEvent, const WoodPose& pose) {
  activePose = pose;
  if (mesh) startPose = {mesh->position(), mesh->rotation()};
  m_FinalEvent = finalEvent;
  m_P = 0;
  m_Moving = true;
}

void WoodAnimations::Apply(float v) {
  if (!mesh) return;
  mesh->setPosition(engine::Vector3::Lerp(startPose.position, activePose.position, v));
  mesh->setRotation(engine::Quaternion::Lerp(startPose.rotation, activePose.rotation, v));
}

void WoodAnimations::Update() {
  if (!m_Moving) return;
  m_P += engine::Time::deltaTime() * speed;
  Apply(engine::Clamp01(movementCurve.Evaluate(std::min(m_P, 1.0f))));
  if (m_P >= 1) {
    m_Moving = false;
    // The moving flag and the event are cleared before firing, so a listener may call Play and its
    // new move survives.
    if (engine::Event<>* e = std::exchange(m_FinalEvent, nullptr)) e->Fire();
  }
}
