#pragma once
// Pays the level's earnings (accuracy x reward, in whole units) into the wallet when the
// level reaches its final state, won or lost, through the wallet call the end screen makes;
// a watched claim video then adds (factor - 1) times as much.
#include <cstdint>

#include "engine/core/GameObject.h"

class LevelRewardPayer : public engine::Component {
 public:
  // accuracy in [0, 1] times the reward, truncated; 0 for values out of range.
  static int32_t Earnings(float accuracy, float reward);

  void Awake() override;
  int32_t PaidThisLevel() const { return m_Earnings; }
  bool Paid() const { return m_Paid; }
  // The factor of the claim that was paid; 1 before (or without) one.
  int ClaimFactor() const { return m_Claimed ? m_ClaimFactor : 1; }

  // Credits the earnings; once per level.
  void PayLevelEarnings();
  // The claim video was watched with this factor: credits factor x e - e more, once.
  void OnClaimWatched(int factor);

 private:
  int32_t m_Earnings = 0;
  bool m_Paid = false;
  bool m_Claimed = false;
  int m_ClaimFactor = 1;
};
