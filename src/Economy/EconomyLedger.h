#pragma once
// The economy of one level as the bot plays it and reports it: at the level's start it claims
// what was earned offline and buys every upgrade it can afford (cheapest first); at the end
// it adds the money before and after, what was earned and spent, and the upgrade levels.
#include <nlohmann/json.hpp>

class EconomyLedger {
 public:
  void OnLevelStart();
  // Adds the level's economy fields to the report record.
  void AddTo(nlohmann::json& record) const;

 private:
  double m_MoneyBefore = 0;
  double m_Spent = 0;
  double m_OfflineOffered = 0;
  double m_OfflineClaimed = 0;
  int m_Bought = 0;
};
