/*
 * Loads the upgrade tuning from JSON data files into checked records. Both Load functions read the
 * shared price fields through ReadPrice, then their own fields, each with a permitted range. A
 * caller receives either a complete record that passed every check or nothing, which lets the
 * upgrade formulas divide and clamp without checks of their own.
 */
#include "Economy/IncrementalTuning.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/DataReader.h"

namespace {

using engine::DataReader;

// Two amounts at this limit still add up to 2000000000, which fits in an int32_t.
constexpr int32_t kMaxMoney = 1000000000;

void ReadPrice(DataReader& r, IncrementalPriceData& d) {
  r.Require("basePrice");
  r.Require("increaseBasePriceFactor");
  d.basePrice = r.Int("basePrice", d.basePrice, 0, kMaxMoney);
  d.increaseBasePriceFactor = r.Float("increaseBasePriceFactor", d.increaseBasePriceFactor, 0.0f, 10.0f);
}

}  // namespace

std::optional<IncrementalBaseChiselData> IncrementalBaseChiselData::Load(const std::string& relative) {
  auto j = engine::DataReader::ReadDataFile(relative);
  if (!j) return std::nullopt;
  DataReader r("assets/" + relative, *j);
  IncrementalBaseChiselData d;
  ReadPrice(r, d);
  // The fields named here and in ReadPrice must be present; the other reads pass the record's
  // default along.
  for (const char* f : {"baseMinMoneyAmount", "baseMaxMoneyAmount", "moneyTime", "minMoneyTime"}) r.Require(f);
  // The lower limit is 1 because the money upgrade divides by this value to get its factor.
  d.baseMinMoneyAmount = r.Int("baseMinMoneyAmount", d.baseMinMoneyAmount, 1, kMaxMoney);
  d.baseMaxMoneyAmount = r.Int("baseMaxMoneyAmount", d.baseMaxMoneyAmount, 1, kMaxMoney);
  d.moneyIncreaseFactor = r.Int("moneyIncreaseFactor", d.moneyIncreaseFactor, 0, kMaxMoney);
  d.moneyTime = r.Float("moneyTime", d.moneyTime, 0.01f, 3600.0f);
  d.moneyTimeDecreaseStep = r.Float("moneyTimeDecreaseStep", d.moneyTimeDecreaseStep, 0.0f, 3600.0f);
  // A floor above zero keeps the timer upgrade's factor, moneyTime / MoneyTime, finite.
  d.minMoneyTime = r.Float("minMoneyTime", d.minMoneyTime, 0.01f, 3600.0f);
  d.basePerfectPercentage = r.Float("basePerfectPercentage", d.basePerfectPercentage, 0.0f, 1.0f);
  d.perfectPercentageStep = r.Float("perfectPercentageStep", d.perfectPercentageStep, 0.0f, 1.0f);
  d.maxPerfectPercentage = r.Float("maxPerfectPercentage", d.maxPerfectPercentage, 0.0f, 1.0f);
  d.perfectFactor = r.Int("perfectFactor", d.perfectFactor, 1, 1000);
  d.perfectFactorIncrease = r.Int("perfectFactorIncrease", d.perfectFactorIncrease, 0, 1000);
  // Zero is allowed and means that the perfect factor never grows with the level.
  d.perfectFactorIncreaseStep = r.Int("perfectFactorIncreaseStep", d.perfectFactorIncreaseStep, 0, 1000000);
  // The checks between fields wait until the single fields have passed, so they do not compare
  // values already reported as bad.
  if (r.Ok() && d.baseMaxMoneyAmount < d.baseMinMoneyAmount)
    r.Fail("baseMaxMoneyAmount", "is below baseMinMoneyAmount");
  // The timer upgrade gives this pair to std::clamp as its limits, and a lower limit above the
  // upper one is undefined behaviour. The percentage check below protects the second clamp in the
  // same way.
  if (r.Ok() && d.minMoneyTime > d.moneyTime) r.Fail("minMoneyTime", "is above moneyTime");
  if (r.Ok() && d.maxPerfectPercentage < d.basePerfectPercentage)
    r.Fail("maxPerfectPercentage", "is below basePerfectPercentage");
  if (!r.Ok()) return std::nullopt;
  return d;
}

std::optional<IncrementalEarningsData> IncrementalEarningsData::Load(const std::string& relative) {
  auto j = engine::DataReader::ReadDataFile(relative);
  if (!j) return std::nullopt;
  DataReader r("assets/" + relative, *j);
  IncrementalEarningsData d;
  ReadPrice(r, d);
  r.Require("baseEarningsPerHour");
  // Must be above zero, since the offline upgrade divides by this rate to get its factor.
  d.baseEarningsPerHour = r.Float("baseEarningsPerHour", d.baseEarningsPerHour, 0.001f, 1e9f);
  d.earningsPerHourFactor = r.Float("earningsPerHourFactor", d.earningsPerHourFactor, 0.0f, 1e9f);
  if (!r.Ok()) return std::nullopt;
  return d;
}
