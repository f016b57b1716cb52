/*
 * Turns an upgrade's level into its price and effect values. Each Init stores the tuning and
 * passes the saved level to SetLevel, which runs OnLevelIncrease; that recomputes the values and
 * writes the level back to the settings. Everything is derived from the level and nothing is added
 * up, so loading a level gives the same values as buying up to it.
 */
#include "Economy/IncrementalData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {
constexpr int32_t kMaxLevel = 100000;
}

const char* ToString(EIncrementalType t) {
  switch (t) {
    case EIncrementalType::MONEY: return "MONEY";
    case EIncrementalType::TIMER: return "TIMER";
    case EIncrementalType::OFFLINEEARNINGS: return "OFFLINEEARNINGS";
  }
  return "?";
}

// With exponent 2 and base price 50, level 10 costs 100 + 50 = 150.
float IncrementalData::PriceAt(int32_t level, const IncrementalPriceData& d) {
  return std::pow(static_cast<float>(level), d.increaseBasePriceFactor) + static_cast<float>(d.basePrice);
}

int32_t IncrementalData::ReadLevel(const char* key) {
  const int32_t level = engine::Settings::GetInt(key, 0);
  if (level < 0 || level > kMaxLevel) {
    engine::Log::Error(std::string("Saved upgrade level ") + key + " = " + std::to_string(level) +
                       " is out of range; read as 0");
    return 0;
  }
  return level;
}

void IncrementalMoneyData::Init(const IncrementalBaseChiselData& data) {
  // The tuning must be in place before SetLevel, which computes from it at once.
  m_BaseChiselData = data;
  ID = "Money Multiplier";
  SetLevel(ReadLevel(c_KEY));
}

void IncrementalMoneyData::OnLevelIncrease() {
  IncrementalChiselData::OnLevelIncrease();
  const auto& d = m_BaseChiselData;
  // Both ends rise by the same amount, so the width of the range stays fixed.
  MinMoneyAmount = d.baseMinMoneyAmount + m_Level * d.moneyIncreaseFactor;
  MaxMoneyAmount = d.baseMaxMoneyAmount + m_Level * d.moneyIncreaseFactor;
  // With a base minimum of 2 and an increase of 1, level 3 gives 5 and a factor of 2.5. Load keeps
  // the base minimum at 1 or more, so the division is defined.
  Factor = static_cast<float>(MinMoneyAmount) / static_cast<float>(d.baseMinMoneyAmount);
  engine::Settings::SetInt(c_KEY, m_Level);
}

void IncrementalTimerData::Init(const IncrementalBaseChiselData& data) {
  m_BaseChiselData = data;
  ID = "Carving Reward";
  SetLevel(ReadLevel(c_KEY));
}

void IncrementalTimerData::OnLevelIncrease() {
  IncrementalChiselData::OnLevelIncrease();
  const auto& d = m_BaseChiselData;
  const auto level = static_cast<float>(m_Level);
  // The time shrinks by one step per level down to its floor: 2.0 with a step of 0.1 is 1.5 at
  // level 5.
  MoneyTime = std::clamp(d.moneyTime - level * d.moneyTimeDecreaseStep, d.minMoneyTime, d.moneyTime);
  PerfectPercentage = std::clamp(d.basePerfectPercentage + level * d.perfectPercentageStep, d.basePerfectPercentage,
                                 d.maxPerfectPercentage);
  // Integer division makes the bonus rise in jumps: with a step of 5 and an increase of 2, levels
  // 0 to 4 add nothing and level 12 adds 4. A step of 0 turns the bonus off and avoids dividing by
  // zero.
  PerfectFactor =
      d.perfectFactor +
      (d.perfectFactorIncreaseStep > 0 ? d.perfectFactorIncrease * (m_Level / d.perfectFactorIncreaseStep) : 0);
  Factor = d.moneyTime / MoneyTime;
  engine::Settings::SetInt(c_KEY, m_Level);
}

void IncrementalOffEarningsData::Init(const IncrementalEarningsData& data) {
  m_EarningsData = data;
  ID = "Offline Earnings";
  SetLevel(ReadLevel(c_KEY));
}

void IncrementalOffEarningsData::OnLevelIncrease() {
  Price = PriceAt(m_Level, m_EarningsData);
  OfflineEarnings =
      m_EarningsData.baseEarningsPerHour + static_cast<float>(m_Level) * m_EarningsData.earningsPerHourFactor;
  Factor = OfflineEarnings / m_EarningsData.baseEarningsPerHour;
  engine::Settings::SetInt(c_KEY, m_Level);
}

// 90 minutes away at 200 per hour gives 300.
double IncrementalOffEarningsData::GetSpendTimeEarnings(std::chrono::duration<double> span) const {
  return span.count() / 3600.0 * OfflineEarnings;
}
