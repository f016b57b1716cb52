/*
 * Measures the wallet around the automatic claim and purchases at level start, then writes the
 * level's balance into a JSON record. OnLevelStart has to run before AddTo, whose earned amount
 * builds on the stored opening balance and spending.
 */
#include "Economy/EconomyLedger.h"

#include "Economy/IncrementalManager.h"
#include "Economy/LevelRewardPayer.h"
#include "Economy/MoneyManager.h"
#include "Economy/UpgradeShopper.h"
#include "engine/core/SceneManager.h"

namespace {
double Money() {
  MoneyManager* m = MoneyManager::Instance();
  return m ? m->Money() : 0.0;
}
}  // namespace

void EconomyLedger::OnLevelStart() {
  *this = {};
  m_MoneyBefore = Money();
  // Read before ClaimAndBuy, because claiming through OnEarningsRecovered zeroes the pending
  // amount.
  if (IncrementalManager* im = IncrementalManager::Instance()) m_OfflineOffered = im->PendingOfflineEarnings();
  const double beforeBuying = Money();
  const UpgradeShopper::Result r = UpgradeShopper::ClaimAndBuy();
  m_OfflineClaimed = r.offlineClaimed;
  m_Bought = r.bought;
  // Spending is what is missing from the wallet: 100 before, 50 claimed and 30 left means 120
  // spent.
  m_Spent = beforeBuying + r.offlineClaimed - Money();
}

void EconomyLedger::AddTo(nlohmann::json& j) const {
  const double after = Money();
  j["money_before"] = m_MoneyBefore;
  j["money_after"] = after;
  // Everything that came in during the level: the level's pay, offline earnings, carving.
  j["money_earned"] = after - m_MoneyBefore + m_Spent;
  j["money_spent"] = m_Spent;
  if (const LevelRewardPayer* payer = engine::SceneManager::FindFirstActive<LevelRewardPayer>())
    j["level_earnings"] = payer->PaidThisLevel();
  j["offline_earnings"] = m_OfflineOffered;
  j["offline_claimed"] = m_OfflineClaimed;
  j["upgrades_bought"] = m_Bought;
  j["upgrades"] = UpgradeShopper::Levels();
}
