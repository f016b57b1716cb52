/*
 * Switches renderers off or back on from the level's state, which Apply checks at Start and in
 * each LateUpdate; with no current level the tools count as in use.
 */
#include "Lathe/ToolsOffScreen.h"

#include "Game/LevelView.h"
#include "engine/scene/MeshComponents.h"

namespace {
bool ToolsUnused(GameState s) { return s == GameState::START || s == GameState::CLIENT; }
}  // namespace

void ToolsOffScreen::Apply() {
  const LevelView* level = LevelView::Current();
  const bool hide = level && ToolsUnused(level->State());
  if (hide) {
    // A tool made or switched on while hidden (the chosen look at load) is caught here too.
    HideNewRenderers();
    m_Hidden = true;
  } else if (m_Hidden) {
    ShowAgain();
    m_Hidden = false;
  }
}

void ToolsOffScreen::HideNewRenderers() {
  m_Scratch.clear();
  gameObject().GetComponentsInChildren(m_Scratch);
  // Only enabled renderers are listed, so one that was already off is not switched on by
  // ShowAgain.
  for (engine::MeshRenderer* r : m_Scratch)
    if (r->enabled()) {
      r->setEnabled(false);
      m_SwitchedOff.push_back(r->HandleOf(r));
    }
}

void ToolsOffScreen::ShowAgain() {
  for (const auto& r : m_SwitchedOff)
    if (engine::MeshRenderer* renderer = r.Get()) renderer->setEnabled(true);
  m_SwitchedOff.clear();
}
