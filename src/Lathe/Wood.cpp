#include "Lathe/Wood.h"

#include "Lathe/Rotator.h"
#include "Lathe/WoodPart.h"
#include "engine/core/Log.h"

Wood* Wood::Instance() {
  WoodManager* m = WoodManager::Instance();
  return m ? m->CurrentWood() : nullptr;
}

float Wood::RotatorSpeed() const { return m_Rotator ? m_Rotator->speed.y : 0.0f; }

void Wood::Awake() {
  if (!meshDef) meshDef = gameObject().GetComponentInChildren<MeshDeform>(true);
  if (!meshDef) {
    engine::Log::Error("Wood " + gameObject().name() + " has no ring profile");
    return;
  }
  if (!m_Rotator) m_Rotator = gameObject().GetComponentInChildren<Rotator>(true);
  Track(meshDef->EventOnHeightZero.Subscribe([this](int ring, bool right) {
    WoodManager* m = WoodManager::Instance();
    if (m && m->woodPart) m->woodPart->Drop(*meshDef, ring, right, mRenderer ? mRenderer->material() : nullptr);
  }));
  meshDef->Initialize();
}
