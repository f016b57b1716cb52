/*
 * Fires a burst of chips where a watched tool cuts. One cut ring whose Modifications count is
 * exactly 1 turns the whole burst to barkColor; otherwise the wood material's average colour at
 * the cut rings is used, with woodColor as the fallback.
 */
#include "Lathe/CuttingParticles.h"

#include "Lathe/AvatarMovement.h"
#include "Lathe/Wood.h"
#include "engine/particles/ParticleSystem.h"

void CuttingParticles::Watch(AvatarMovement& tool) {
  Track(tool.EventOnCut.Subscribe([this](const std::vector<int>& rings, engine::Vector3 at) {
    if (!chips || rings.empty()) return;
    Wood* wood = Wood::Instance();
    bool bark = false;
    if (wood && wood->meshDef)
      for (int r : rings)
        if (r >= 0 && r < wood->meshDef->LoopCount() && wood->meshDef->Loops[static_cast<size_t>(r)].Modifications == 1)
          bark = true;
    // Inner wood takes the look's own colour at the cut rings when it has one.
    engine::Color inner = woodColor;
    if (wood && wood->GetWoodMaterial() && wood->meshDef) {
      const engine::Color c = wood->GetWoodMaterial()->EvaluateAverageLoopColor(rings, wood->meshDef->Loops);
      // Zero alpha keeps woodColor; a colour that is taken is made fully opaque.
      if (c.a > 0) inner = {c.r, c.g, c.b, 1};
    }
    chips->startColor = bark ? barkColor : inner;
    chips->transform().setPosition(at);
    chips->Emit(chipsPerCut);
  }));
}
