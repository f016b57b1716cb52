#include "Game/DebugKeys.h"

#include "Game/GameManager.h"
#include "Lathe/Wood.h"
#include "engine/core/Input.h"

void DebugKeys::Update() {
  using engine::Input;
  using engine::Key;
  if (!Input::KeyboardAvailable()) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // One continue at a time: a second press while an advert is up would skip a stage.
  if (Input::GetKeyDown(Key::Space) && !gm->IsWaitingForGate()) gm->CheckFSABTests();
  if (Input::GetKeyDown(Key::D)) gm->DebugJumpToLevel();
  Wood* wood = Wood::Instance();
  if (wood && wood->meshDef) {
    if (Input::GetKeyDown(Key::R)) wood->meshDef->ResetMesh();
    if (Input::GetKeyDown(Key::S)) wood->meshDef->DebugSmoothAll();
  }
}
