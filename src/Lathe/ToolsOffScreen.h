#pragma once
// Keeps the lathe tools out of sight on the start and order screens: the chisel waits at
// its start position, which those screens' cameras look past, so it would stand among the
// clients. While the level is in START or CLIENT every renderer under this object is
// switched off; the ones it switched off come back when carving begins. Only drawing
// changes: the tools keep their positions and logic.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
}

class ToolsOffScreen : public engine::Component {
 public:
  bool Hidden() const { return m_Hidden; }

 protected:
  // Also at Start, so the first picture of a scene (drawn before any LateUpdate) has no tool.
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  void HideNewRenderers();
  void ShowAgain();
  bool m_Hidden = false;
  std::vector<engine::MeshRenderer*> m_Scratch;
  std::vector<engine::Handle<engine::MeshRenderer>> m_SwitchedOff;
};
