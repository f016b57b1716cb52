#include "UI/StageHint.h"

#include "Game/GameManager.h"

void StageHint::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !label) return;
  const int state = static_cast<int>(gm->State());
  if (state == m_Shown) return;
  m_Shown = state;
  static const char* const kHints[] = {
      "Press SPACE to start",
      "Press SPACE to take the order",
      "Carve to the outline - SPACE when done",
      "Smooth it with the sponge - SPACE",
      "Press SPACE to finish",
      "Press SPACE to reveal",
      "Press SPACE for the next piece",
      "",
  };
  constexpr int kCount = static_cast<int>(sizeof kHints / sizeof kHints[0]);
  label->text = state >= 0 && state < kCount ? kHints[state] : "";
}
