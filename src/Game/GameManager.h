#pragma once
// The spine of a level: the level state and its game-wide events, the saved level
// counter, the target silhouette of the level, restart and replay, and the advert gate
// between two states.
#include <vector>

#include "Game/GameEvents.h"
#include "Game/GameState.h"
#include "Game/LevelView.h"
#include "Game/Singleton.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Camera;
}
class AnalyticsManager;

struct Reference {
  engine::Camera* SiloueteCam = nullptr;
};

class GameManager : public Singleton<GameManager>, public GameEvents, public LevelView {
 public:
  // Set by the scene builder.
  Reference reference;
  std::vector<engine::SpriteRef> shapes;
  int debugLevel = -1;
  int replayedLevel = -1;

  static constexpr const char* LevelStr = "Level";

  // Class-level values: they survive scene reloads.
  static inline int s_GamesPlayed = 0;
  static inline bool s_Restarted = false;

  GameState State() const override { return m_State; }
  void SetState(GameState v);

  int Level() const override;
  void SetLevel(int v);
  bool IsReplaying() const { return replayedLevel != -1; }
  static bool IsFirstLaunch() { return s_GamesPlayed <= 0; }
  static bool HasRestarted() { return s_Restarted; }
  bool LevelCompleted() const { return wasLevelCompleted; }
  bool WasFinalForced() const override { return m_WasFinalForced; }
  bool IsPause() const override { return m_IsPause; }
  void SetIsPause(bool p) { m_IsPause = p; }
  engine::SpriteRef CurrentSprite() const override;
  const std::vector<engine::SpriteRef>& Shapes() const override { return shapes; }
  engine::Camera* SilhouetteCamera() const override { return reference.SiloueteCam; }
  float MinAccuracy() const override;

  void NextState();
  void CheckFSABTests();
  // An advert asked for by the gate has not reported back yet.
  bool IsWaitingForGate() const { return m_WaitingForGate; }
  void OnPlayButtonClicked() { NextState(); }
  void OnLevelCompleted();
  void RestartButton();
  void Restart();
  void OnRestartLevel();
  void OnFadeCallback(bool _In);
  void ReplayLevel(int level);
  void DrawSpecialShape(engine::SpriteRef shape);
  engine::SpriteRef GetSpriteByIndexFromLevel(int _Index) const;
  void TrackRestartButtonClicked();
  void TrackPlayerStateOnQuit();
  // Debug key: jump to debugLevel (never below 0) and reload.
  void DebugJumpToLevel();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // A saved level below 0 (a damaged or hand-edited save) is logged and reset to 0.
  void RepairSavedLevel();
  // A restart takes back this level's completion, once however often it is pressed.
  void TakeCompletionBack();
  // The level this load plays: the counter before this level's completion raised it.
  int PlayedLevel() const;
  void EnterFinal();
  void StartTurning();
  engine::SpriteRef ShapeAt(int index) const;

  AnalyticsManager* m_AnalyticsManager = nullptr;
  engine::SpriteRef _currentSpecificShape;
  bool wasLevelCompleted = false;
  bool m_CompletionTakenBack = false;
  int m_LevelBeforeCompletion = 0;
  bool m_WasFinalForced = false;
  bool m_IsPause = false;
  bool m_WaitingForGate = false;
  GameState m_State = GameState::START;
};
