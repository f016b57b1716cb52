#pragma once
#include <functional>

#include "Game/Singleton.h"

// Boss levels carve several pieces in turn. While a boss level runs, the level flow
// hands every state change to NextStep and moves on only when the last step is done.
class BossLevelManager : public Singleton<BossLevelManager> {
 public:
  bool IsBossLevel() const { return m_IsBossLevel; }
  void SetBossLevel(bool b) { m_IsBossLevel = b; }

  // Starts the next step; onDone runs once the boss level's last step has been played.
  void NextStep(std::function<void()> onDone) {
    m_OnDone = std::move(onDone);
    OnBossNextStep.Fire(m_Step++);
  }
  // Called when the last step has been played.
  void FinishLastStep() {
    if (auto done = std::exchange(m_OnDone, nullptr)) done();
  }

  static inline engine::Event<int> OnBossNextStep;
  void OnDestroy() override { OnBossNextStep.Clear(); }

 private:
  bool m_IsBossLevel = false;
  int m_Step = 0;
  std::function<void()> m_OnDone;
};
