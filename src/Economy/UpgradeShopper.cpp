/*
 * Spends the wallet without any UI: pending offline earnings are claimed first so they can fund
 * purchases, then IncrementalManager is asked for one upgrade at a time. Prices and balance are
 * read again on each pass.
 */
#include "Economy/UpgradeShopper.h"

#include "Economy/IncrementalManager.h"
#include "Economy/MoneyManager.h"

namespace UpgradeShopper {
namespace {
constexpr EIncrementalType kTypes[] = {EIncrementalType::MONEY, EIncrementalType::TIMER,
                                       EIncrementalType::OFFLINEEARNINGS};
}

Result ClaimAndBuy(int maxPurchases) {
  Result r;
  IncrementalManager* im = IncrementalManager::Instance();
  MoneyManager* money = MoneyManager::Instance();
  if (!im || !im->IsActive() || !money) return r;
  if (im->PendingOfflineEarnings() > 0) {
    const double before = money->Money();
    im->OnEarningsRecovered(false);
    // The claim is measured as the change in balance around the call.
    r.offlineClaimed = money->Money() - before;
  }
  while (r.bought < maxPurchases) {
    IncrementalData* cheapest = nullptr;
    EIncrementalType type = EIncrementalType::MONEY;
    // The strict comparison lets the earlier type win a tie: with 25 in hand and prices 30, 20 and
    // 20, TIMER is bought.
    for (EIncrementalType t : kTypes)
      if (IncrementalData* d = im->GetDataByType(t);
          d && money->CanPay(d->Price) && (!cheapest || d->Price < cheapest->Price)) {
        cheapest = d;
        type = t;
      }
    if (!cheapest) break;
    const int before = cheapest->Level();
    im->OnDataUpgrade(false, type);
    // An unchanged level means the purchase did not go through; stopping here avoids asking for
    // the same upgrade again.
    if (cheapest->Level() == before) break;
    ++r.bought;
  }
  return r;
}

std::map<std::string, int> Levels() {
  std::map<std::string, int> out;
  IncrementalManager* im = IncrementalManager::Instance();
  if (!im || !im->IsActive()) return out;
  for (EIncrementalType t : kTypes)
    if (IncrementalData* d = im->GetDataByType(t)) out[ToString(t)] = d->Level();
  return out;
}

}  // namespace UpgradeShopper
