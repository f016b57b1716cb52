#pragma once
// The spine of a level: the level state and its game-wide events, the saved level
// counter, the target silhouette of the level, restart and replay, and the advert gate
// between two states.
#include <vector>

#include "Game/GameState.h"
#include "Game/Singleton.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Camera;
}
class AnalyticsManager;

struct Reference {
  engine::Camera* SiloueteCam = nullptr;
};

class GameManager : public Singleton<GameManager> {
 public:
  // Editor values.
  Reference reference;
  std::vector<engine::SpriteRef> shapes;
  int debugLevel = -1;
  int replayedLevel = -1;

  static constexpr const char* LevelStr = "Level";

  // Class-level values: they survive scene reloads.
  static inline int s_GamesPlayed = 0;
  static inline bool s_Restarted = false;

  static inline engine::Event<bool> EventOnMainMenu;
  static inline engine::Event<> EventOnClientOrder;
  static inline engine::Event<> EventOnLevelIncrease;
  static inline engine::Event<> EventOnStartGame;
  static inline engine::Event<> EventOnSmooting;
  static inline engine::Event<> EventOnPainting;
  static inline engine::Event<> EventOnPaintingEnd;
  static inline engine::Event<> EventOnStencil;
  static inline engine::Event<> EventOnFinalForced;
  static inline engine::Event<> EventOnFinal;
  static inline engine::Event<> EventOnNextLevel;
  static inline engine::Event<> EventOnReset;
  static inline engine::Event<> EventOnRestartLevel;
  static inline engine::Event<> EventOnReplayingLevel;
  static inline engine::Event<> EventOnSpecificShape;

  GameState State() const { return m_State; }
  void SetState(GameState v);

  int Level() const;
  void SetLevel(int v);
  bool IsReplaying() const { return replayedLevel != -1; }
  static bool IsFirstLaunch() { return s_GamesPlayed <= 0; }
  static bool HasRestarted() { return s_Restarted; }
  bool LevelCompleted() const { return wasLevelCompleted; }
  bool WasFinalForced() const { return m_WasFinalForced; }
  bool IsPause() const { return m_IsPause; }
  void SetIsPause(bool p) { m_IsPause = p; }
  engine::SpriteRef CurrentSprite() const;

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

  // Clears every game-wide event (teardown, and between tests).
  static void ClearEvents();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EnterFinal();
  void StartTurning();
  engine::SpriteRef ShapeAt(int index) const;

  AnalyticsManager* m_AnalyticsManager = nullptr;
  engine::SpriteRef _currentSpecificShape;
  bool wasLevelCompleted = false;
  bool m_WasFinalForced = false;
  bool m_IsPause = false;
  bool m_WaitingForGate = false;
  GameState m_State = GameState::START;
};
