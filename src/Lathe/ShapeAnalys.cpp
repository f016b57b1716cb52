#include "Lathe/ShapeAnalys.h"

#include "Lathe/Wood.h"

void ShapeAnalys::OnSingletonAwake() { Accuracy = 0; }

void ShapeAnalys::OnDestroy() {
  if (IsDuplicate()) return;
  EventOnLevelFailed.Clear();
  EventOnLevelCompleted.Clear();
}

bool ShapeAnalys::IsPlayerLoostWood() const {
  Wood* wood = Wood::Instance();
  if (!wood || !wood->meshDef || wood->meshDef->Loops.empty()) return false;
  for (const auto& l : wood->meshDef->Loops)
    if (l.halfWidth > lostWoodTreshold) return false;
  return true;
}
