#pragma once
// The tuning records of the three idle upgrades, read from assets/Data and checked: prices
// and money amounts never negative, every number finite.
#include <cstdint>
#include <optional>
#include <string>

struct IncrementalPriceData {
  int32_t basePrice = 0;
  float increaseBasePriceFactor = 1;
};

struct IncrementalBaseChiselData : IncrementalPriceData {
  int32_t baseMinMoneyAmount = 1;
  int32_t baseMaxMoneyAmount = 1;
  int32_t moneyIncreaseFactor = 0;
  float moneyTime = 1;
  float moneyTimeDecreaseStep = 0;
  float minMoneyTime = 1;
  float basePerfectPercentage = 0;
  float perfectPercentageStep = 0;
  float maxPerfectPercentage = 0;
  int32_t perfectFactor = 1;
  int32_t perfectFactorIncrease = 0;
  int32_t perfectFactorIncreaseStep = 0;

  // Nothing (the problems logged with the file and field) when the file is missing or bad.
  static std::optional<IncrementalBaseChiselData> Load(const std::string& relative);
};

struct IncrementalEarningsData : IncrementalPriceData {
  float baseEarningsPerHour = 0;
  float earningsPerHourFactor = 0;

  static std::optional<IncrementalEarningsData> Load(const std::string& relative);
};
