#pragma once
// What a player does with the money between two levels, for the bot and demos: claim what
// was earned offline, then buy upgrades, cheapest first, while one is affordable.
#include <map>
#include <string>

namespace UpgradeShopper {

struct Result {
  int bought = 0;
  double offlineClaimed = 0;
};

// Nothing happens outside the incremental cohort (no upgrades there).
Result ClaimAndBuy(int maxPurchases = 50);
// Each upgrade's level by its type name ("MONEY", "TIMER", "OFFLINEEARNINGS").
std::map<std::string, int> Levels();

}  // namespace UpgradeShopper
