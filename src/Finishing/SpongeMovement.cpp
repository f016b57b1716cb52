/*
 * Smooths the rings of the piece under the sponge, keeps its roller turning and sets its width. A
 * contact overwrites angularVel, then Update turns the roller by it and lets it fade. The width
 * arrives separately, through the slider's event.
 */
#include "Finishing/SpongeMovement.h"

#include "Finishing/SpongeSizeSlider.h"
#include "Lathe/MeshDeform.h"
#include "Lathe/Wood.h"
#include "engine/core/Time.h"

void SpongeMovement::Awake() {
  AvatarMovement::Awake();
  m_Wood = Wood::Instance();
  Track(WoodManager::OnWoodChanged.Subscribe([this](Wood* w) { m_Wood = w; }));
}

void SpongeMovement::OnIntersection(engine::Vector3& p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 s,
                                    MeshDeform& meshDef) {
  meshDef.Smooth(interLoops, a, b, s, curve, smoothingI);
  // With no ring touched, both the position and the spin stay as they were.
  if (interLoops.empty()) return;
  p = meshDef.ClampPos(interLoops, p, s, curve);
  angularVel = -((m_Wood ? m_Wood->RotatorSpeed() : 0.0f) * rotationMul);
}

void SpongeMovement::Update() {
  const float dt = engine::Time::deltaTime();
  // Drag 2 over a 0.02 s frame takes 100 down to 96.
  angularVel -= dt * angularDrag * angularVel;
  if (rotationTrans)
    rotationTrans->setRotation(engine::Quaternion::AngleAxis(angularVel * dt, {1, 0, 0}) * rotationTrans->rotation());
}

float SpongeSizeController::Size01() const {
  if (!mesh) return 0;
  return engine::InverseLerp(sizeRange.x, sizeRange.y, mesh->localScale().x);
}

void SpongeSizeController::SetSize01(float v) {
  const float x = engine::Lerp(sizeRange.x, sizeRange.y, v);
  // Only x changes: 0.5 on the range 0.1..0.4 gives 0.25.
  for (engine::Transform* t : {mesh, meshHead})
    if (t) t->setLocalScale({x, t->localScale().y, t->localScale().z});
}

void SpongeSizeController::Awake() {
  Track(SpongeSizeSlider::EventOnSliderValueChanged.Subscribe([this](float v) { SetSize01(v); }));
}
