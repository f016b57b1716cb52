#pragma once
#include "Game/GameEvents.h"
#include "Game/Singleton.h"

// The current level's reward at full accuracy and the accuracy at or below which it
// fails; reports at the end of the level whether it was completed.
class LevelManager : public Singleton<LevelManager>, public LevelEvents {
 public:
  float maxReward = 100;  // editor value

  float Reward() const { return m_Reward; }
  void SetReward(float r) { m_Reward = r; }
  float MinAccuracy() const { return m_MinAccuracy; }
  void SetMinAccuracy(float a) { m_MinAccuracy = a; }
  bool LevelCompleted() const { return m_LevelCompleted; }

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  float m_Reward = 0;
  float m_MinAccuracy = 0;
  bool m_LevelCompleted = false;
};

// The bootstrap scene's loader: opens the gameplay scene of the player's version.
class GameplaySceneLoader : public engine::Component {
 public:
  static constexpr int kGameplayScene = 1;
  static constexpr int kCounterTestingScene = 2;
  void Update() override;
};
