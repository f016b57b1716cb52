#pragma once
#include "Game/Singleton.h"

// The painting stage's manager: the level flow asks it whether anything was painted.
class PaintingManager : public Singleton<PaintingManager> {
 public:
  bool HasPlayerPainted() const { return m_HasPlayerPainted; }
  void MarkPainted() { m_HasPlayerPainted = true; }

 private:
  bool m_HasPlayerPainted = false;
};
