/*
 * Polls the development shortcuts on each update, doing nothing without a keyboard or a game
 * manager; the two mesh keys also need a Wood that has its mesh.
 */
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
  if (Input::GetKeyDown(Key::Space)) gm->CheckFSABTests();
  if (Input::GetKeyDown(Key::D)) gm->DebugJumpToLevel();
  Wood* wood = Wood::Instance();
  if (wood && wood->meshDef) {
    if (Input::GetKeyDown(Key::R)) wood->meshDef->ResetMesh();
    if (Input::GetKeyDown(Key::S)) wood->meshDef->DebugSmoothAll();
  }
}
