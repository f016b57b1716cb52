#pragma once
// A bot that plays levels through the player's own input: it taps the screens' buttons
// between stages and drags the chisel along the target profile, as a finger would, then
// reports one JSON line per level.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayClients.h"
#include "Economy/EconomyLedger.h"
#include "Game/GameState.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"

class Autoplay {
 public:
  Autoplay(int levels, std::string reportPath);
  // Sets this frame's pointer and keys; call before the frame runs.
  void Drive(long frame);
  bool Done() const { return m_LevelsDone >= m_Levels; }
  int LevelsDone() const { return m_LevelsDone; }
  int Failures() const { return m_Failures; }
  // False when a report was asked for and could not be opened or written (logged).
  bool ReportWritable() const { return m_ReportPath.empty() || static_cast<bool>(m_Report); }

 private:
  struct LevelRecord {
    std::string silhouette;
    std::vector<std::string> states;
    float accuracySmoothing = -1, accuracyPainting = -1;
    int errors = 0;
    std::vector<float> zoneCoverage;
    std::string zonePicture;
    std::string stencil;
    float stencilAngle = -1;
    long frames = 0;
    std::vector<std::string> screens;
  };
  void OnState(GameState s);
  void Carve();
  // Holds the finger on the piece and strokes it end to end, changing colour and brush
  // half-way; true once the strokes are done.
  bool PaintStrokes();
  // Swipes sideways in STENCIL until the piece has turned once round; true when done.
  bool RevealStencil();
  // Picks a design on the stencil panel before the first touch.
  void PickStencil();
  void Press(engine::Vector2 screen);
  void Release();
  void Continue() { m_PendingContinue = true; }
  void Finish(bool completed);

  int m_Levels;
  std::string m_ReportPath;
  std::ofstream m_Report;
  int m_LevelsDone = 0;
  int m_Failures = 0;
  LevelRecord m_Record;
  EconomyLedger m_Economy;
  AutoplayClients m_Clients;
  std::unique_ptr<engine::LogCapture> m_Log;
  GameState m_Last = GameState::START;
  bool m_Fresh = true;
  long m_StateFrames = 0;
  long m_ResultFrames = 0;  // frames the end screen has offered its way on
  static constexpr long kResultFrames = 45;
  bool m_PendingContinue = false;
  int m_ContinueCooldown = 0;
  bool m_Tapping = false;

  // Painting.
  long m_PaintFrame = 0;

  // Carving.
  engine::Vector2 m_Pointer;
  bool m_Held = false;
  int m_ReleaseFrames = 0;
  int m_Pass = 0;
  float m_SweepX = 0;
  bool m_SweepLeft = true;
  bool m_Settled = false;
  bool m_CarvingDone = false;
};
