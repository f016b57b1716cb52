#pragma once
#include "Game/Singleton.h"

class Painter;
class TexturePainter;

// The painting stage's manager: owns the painter and its canvas, shows the painting tools
// while the level is at PAINTING and tells the level flow whether anything was painted.
class PaintingManager : public Singleton<PaintingManager> {
 public:
  Painter* painter = nullptr;
  TexturePainter* texPainter = nullptr;
  engine::GameObject* m_PainterVisual = nullptr;

  bool HasPlayerPainted() const;
  // For callers without a painter (tests of the level flow).
  void MarkPainted() { m_MarkedPainted = true; }
  Painter* GetPainter() const { return painter; }

 protected:
  void OnSingletonAwake() override;
  void Start() override;

 private:
  bool m_MarkedPainted = false;
};
