/*
 * Polls the game state each frame and rewrites the label only when that state has changed.
 */
#include "UI/StageHint.h"

#include "Game/GameManager.h"

void StageHint::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !label) return;
  const int state = static_cast<int>(gm->State());
  if (state == m_Shown) return;
  m_Shown = state;
  static const char* const kHints[] = {
      "", "", "Carve to the outline", "Smooth it with the sponge", "Finish the piece", "", "", "",
  };
  // A state outside the table clears the label instead of reading past the array.
  constexpr int kCount = static_cast<int>(sizeof kHints / sizeof kHints[0]);
  label->text = state >= 0 && state < kCount ? kHints[state] : "";
}
