/*
 * Turns the object each frame by speed times frame time; the painting event switches speed from
 * turingSpeed to paintSpeed.
 */
#include "Lathe/Rotator.h"

#include "Game/GameEvents.h"
#include "engine/core/Time.h"

void Rotator::Awake() {
  speed = turingSpeed;
  Track(GameEvents::EventOnPainting.Subscribe([this] { speed = paintSpeed; }));
}

void Rotator::Update() {
  const float dt = engine::Time::deltaTime();
  transform().setLocalRotation(transform().localRotation() * engine::Quaternion::Euler(speed * dt));
}
