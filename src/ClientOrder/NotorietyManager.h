#pragma once
// The workshop's reputation, 0 to 1: it rises with every completed level and falls with
// every failed one, and sets the minimum accuracy and the money factor of the next levels.
#include "Game/Singleton.h"
#include "engine/core/Event.h"

struct NotorietyData {
  float step = 0.1f;
  float minMoneyFactor = 1.0f;
  float maxMoneyFactor = 2.0f;
  float minAccuracy = 0.5f;
  float maxAccuracy = 0.75f;
};

class NotorietyManager : public Singleton<NotorietyManager> {
 public:
  static constexpr const char* NotorietyKey = "Notoriety";
  NotorietyData m_NotorietyData;  // editor value

  // _Accuracy (the new minimum accuracy), _Reward (factor on the level's reward)
  static inline engine::Event<float, float> EventOnNotorietyChange;

  float Notoriety() const { return m_Notoriety; }
  // Clamped to 0..1 and saved.
  void SetNotoriety(float v);
  void Publish();
  float MinimumAccuracy() const;
  float MoneyFactor() const;

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  float m_Notoriety = 0;
};
