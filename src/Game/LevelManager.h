#pragma once
#include "Game/GameEvents.h"
#include "Game/Singleton.h"

// The current level's reward at full accuracy and the accuracy at or below which it
// fails; reports at the end of the level whether it was completed.
//
// It is the one place both are decided. The order brings a maximum reward and a minimum
// accuracy (the client's, priced by the offer); notoriety, where it runs, brings a money
// factor and its own minimum accuracy. The reward is the order's maximum reward (the
// scene's `maxReward` without a client) times the money factor, and the minimum accuracy is
// notoriety's while notoriety runs, the order's otherwise. Each input keeps its value when
// another arrives, so notoriety published at scene start still holds once carving starts.
class LevelManager : public Singleton<LevelManager>, public LevelEvents {
 public:
  float maxReward = 100;  // editor value

  float Reward() const { return m_Reward; }
  void SetReward(float r) { m_Reward = r; }
  float MinAccuracy() const { return m_MinAccuracy; }
  void SetMinAccuracy(float a) { m_MinAccuracy = a; }
  bool LevelCompleted() const { return m_LevelCompleted; }
  // The factor notoriety puts on the order's reward (1 without notoriety).
  float MoneyFactor() const { return m_MoneyFactor; }

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void TakeOrder(float orderReward, float orderMinAccuracy);
  void Recompute();

  float m_Reward = 0;
  float m_MinAccuracy = 0;
  bool m_LevelCompleted = false;
  float m_OrderReward = 0;
  float m_OrderMinAccuracy = 0;
  float m_MoneyFactor = 1;
  float m_NotorietyMinAccuracy = 0;
  bool m_HasNotoriety = false;
};

// The bootstrap scene's loader: opens the gameplay scene of the player's version.
class GameplaySceneLoader : public engine::Component {
 public:
  static constexpr int kGameplayScene = 1;
  static constexpr int kCounterTestingScene = 2;
  void Update() override;
};
