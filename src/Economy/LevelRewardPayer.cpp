/*
 * Turns a level's accuracy and reward into money through two event handlers registered in Awake.
 * The final-state event fixes m_Earnings and pays it once; a watched claim then pays extra from
 * that same stored figure, so a claim arriving before the payment is ignored.
 */
#include "Economy/LevelRewardPayer.h"

#include <cmath>

#include "Analytics/RVNextLevelButton.h"
#include "Economy/MoneyManager.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "engine/core/Log.h"

int32_t LevelRewardPayer::Earnings(float accuracy, float reward) {
  if (!std::isfinite(accuracy) || !std::isfinite(reward) || accuracy <= 0 || reward <= 0) return 0;
  // Accuracy above 1 counts as 1, and the fraction is dropped: 0.75 x 50 = 37.5 pays 37.
  const double e = std::trunc(static_cast<double>(std::fmin(accuracy, 1.0f)) * reward);
  return e > 2e9 ? 2000000000 : static_cast<int32_t>(e);
}

void LevelRewardPayer::Awake() {
  Track(GameManager::EventOnFinal.Subscribe([this] { PayLevelEarnings(); }));
  Track(RVClaimButton::EventOnClaimWatched.Subscribe([this](int factor) { OnClaimWatched(factor); }));
}

void LevelRewardPayer::PayLevelEarnings() {
  if (m_Paid) return;
  m_Paid = true;
  LevelManager* level = LevelManager::Instance();
  m_Earnings = Earnings(ShapeAnalys::Accuracy, level ? level->Reward() : 0.0f);
  if (MoneyManager* money = MoneyManager::Instance())
    money->AddMoney(m_Earnings);
  else
    engine::Log::Error("No wallet in the scene: the level's earnings could not be paid");
}

void LevelRewardPayer::OnClaimWatched(int factor) {
  if (!m_Paid || m_Claimed) return;
  // Returning before m_Claimed is set leaves a later claim with a valid factor payable.
  if (factor < 1 || factor > 100) {
    engine::Log::Error("Claim factor " + std::to_string(factor) + " is out of range; nothing more is paid");
    return;
  }
  m_Claimed = true;
  m_ClaimFactor = factor;
  // Widened to 64 bits because 100 x 2000000000 overflows int32_t; factor 3 on 40 adds 80.
  const int64_t more = static_cast<int64_t>(factor) * m_Earnings - m_Earnings;
  if (MoneyManager* money = MoneyManager::Instance()) money->AddMoney(static_cast<double>(more));
}
