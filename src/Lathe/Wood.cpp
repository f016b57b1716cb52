/*
 * Sets up a wooden piece and answers for it while it is worked on. Awake finds the ring profile,
 * picks a look by level and ties game events to this piece: painting adds a collider, cuts fire a
 * sound, and a ring at height zero drops a part. RenderTextureTo2D hands out the varnish picture
 * and ReplaceTexture puts one back.
 */
#include "Lathe/Wood.h"

#include "Game/GameEvents.h"
#include "Game/LevelView.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Rotator.h"
#include "Lathe/WoodPart.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"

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
  // Two consecutive levels share a look.
  if (!newWoodMaterials.empty()) {
    const LevelView* view = LevelView::Current();
    const int level = view ? view->Level() : 0;
    SetWoodMaterial(&newWoodMaterials[LookIndex(level, newWoodMaterials.size())]);
  }
  Track(GameEvents::EventOnPainting.Subscribe([this] {
    // Paint strokes find the piece by ray casts from here on.
    if (!mRenderer || m_Collider) return;
    auto* collider = mRenderer->gameObject().AddComponent<engine::MeshCollider>();
    // Each subscribed piece with a renderer gets a collider, but only the current piece starts
    // with it enabled.
    collider->setEnabled(Instance() == this);
    m_Collider = collider;
  }));
  Track(AvatarMovement::EventOnIntersection.Subscribe([this](engine::Vector3, bool) { OnCutSound(); }));
  Track(meshDef->EventOnHeightZero.Subscribe([this](int ring, bool right) {
    WoodManager* m = WoodManager::Instance();
    if (m && m->woodPart) m->woodPart->Drop(*meshDef, ring, right, mRenderer ? mRenderer->material() : nullptr);
  }));
  // Comes last, so the handlers above are in place for any event fired while the rings are set up.
  meshDef->Initialize();
}

size_t Wood::LookIndex(int level, size_t looks) {
  if (looks == 0) return 0;
  // Level 0 and up in play; a negative one (never valid) still picks a look in the list.
  const size_t pair = static_cast<size_t>(level < 0 ? 0 : level / 2);
  // With three looks, levels 0 and 1 use look 0, levels 4 and 5 use look 2, and level 6 starts
  // again at 0.
  return pair % looks;
}

void Wood::SetWoodMaterial(const WoodMaterial* look) {
  m_WoodMaterial = look;
  if (look && mRenderer && look->baseMat) mRenderer->setMaterial(look->baseMat);
}

// An unknown name falls back to a random entry, so repeated calls may differ; null means an empty
// list or a fallback entry without a material.
std::shared_ptr<engine::Material> Wood::GetMaterial(const std::string& name) const {
  for (const WoodMaterial& m : materials)
    if (m.baseMat && m.baseMat->name == name) return m.baseMat;
  if (materials.empty()) return nullptr;
  return materials[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(materials.size())))].baseMat;
}

void Wood::OnCutSound() {
  AvatarManagersControl* control = AvatarManagersControl::Instance();
  const EAvatarType tool = control && control->ActiveManager() ? control->ActiveManager()->Type() : EAvatarType::CHISEL;
  const EWoodType type = m_WoodMaterial ? m_WoodMaterial->type : EWoodType::WOOD;
  EventOnIntersectionSound.Fire(m_WoodSoundDatas.GetSoundByType(type, tool));
}

std::shared_ptr<engine::Texture> Wood::RenderTextureTo2D() {
  auto mat = Material();
  if (!mat) return nullptr;
  std::shared_ptr<engine::Texture> canvas = mat->GetTexturePtr("_VarnishMap");
  if (!canvas) return nullptr;
  // The material gets a copy of the picture as it is now, and the caller gets the original,
  // blanked. The copy has to be made before Fill, or both would be empty.
  mat->SetTexture("_VarnishMap",
                  std::make_shared<engine::Texture>(canvas->GetImage(), canvas->Filter(), canvas->Wrap()));
  canvas->GetImage().Fill({0, 0, 0, 0});
  return canvas;
}

void Wood::ReplaceTexture(std::shared_ptr<engine::Texture> t) {
  if (auto mat = Material()) mat->SetTexture("_VarnishMap", std::move(t));
}
