// The upgrades' values and prices by level.
#include <gtest/gtest.h>

#include <filesystem>

#include "Economy/IncrementalData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "storage/TempDataFolder.h"

namespace {

// Checks the arithmetic that turns an upgrade's level into its price and effect, on small tuning
// records filled in by hand so that the results can be worked out on paper. The level lives in the
// settings: SetLevel writes it and Init reads it back, which is why one test saves a level before
// Init. The last test loads records from files instead, first the shipped ones and then a broken
// one.
IncrementalBaseChiselData Chisel() {
  IncrementalBaseChiselData d;
  d.basePrice = 100;
  d.increaseBasePriceFactor = 2;
  d.baseMinMoneyAmount = 2;
  d.baseMaxMoneyAmount = 4;
  d.moneyIncreaseFactor = 3;
  d.moneyTime = 1.0f;
  d.moneyTimeDecreaseStep = 0.1f;
  // Falling by 0.1 a level from 1.0, the time would be 0.4 at level 6, so this floor holds from
  // there on.
  d.minMoneyTime = 0.45f;
  d.basePerfectPercentage = 0.1f;
  d.perfectPercentageStep = 0.05f;
  // Reached at level 4: 0.1 + 4 * 0.05.
  d.maxPerfectPercentage = 0.3f;
  d.perfectFactor = 2;
  d.perfectFactorIncrease = 1;
  d.perfectFactorIncreaseStep = 5;
  return d;
}

class Upgrades : public ::testing::Test {
 protected:
  storage_test::TempDataFolder data;
};

TEST_F(Upgrades, PriceIsLevelToTheExponentPlusBasePrice) {
  IncrementalMoneyData money;
  money.Init(Chisel());
  EXPECT_FLOAT_EQ(money.Price, 100);
  money.SetLevel(3);
  // 3 to the power 2 is 9, on top of 100. The amounts grow by 3 a level, so 2 and 4 become 11 and
  // 13.
  EXPECT_FLOAT_EQ(money.Price, 109);
  EXPECT_EQ(money.MinMoneyAmount, 11);
  EXPECT_EQ(money.MaxMoneyAmount, 13);
  EXPECT_FLOAT_EQ(money.Factor, 5.5f);
  EXPECT_EQ(engine::Settings::GetInt("IncrementalMoneyLevel"), 3);
}

TEST_F(Upgrades, CarvingRewardStaysWithinItsBounds) {
  IncrementalTimerData timer;
  timer.Init(Chisel());
  // One more at each fifth level: 2 + level / 5 in whole numbers.
  const int factors[] = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4};
  for (int level = 0; level <= 10; ++level) {
    timer.SetLevel(level);
    EXPECT_EQ(timer.PerfectFactor, factors[level]) << level;
    EXPECT_GE(timer.MoneyTime, 0.45f);
    EXPECT_LE(timer.PerfectPercentage, 0.3f);
  }
  EXPECT_FLOAT_EQ(timer.MoneyTime, 0.45f);
  EXPECT_FLOAT_EQ(timer.PerfectPercentage, 0.3f);
}

TEST_F(Upgrades, SavedLevelIsReadBackAndANegativeOneIsRefused) {
  engine::Settings::SetInt("IncrementalEarningLevel", 4);
  IncrementalEarningsData e;
  e.basePrice = 80;
  e.increaseBasePriceFactor = 2;
  e.baseEarningsPerHour = 100;
  e.earningsPerHourFactor = 25;
  IncrementalOffEarningsData offline;
  offline.Init(e);
  EXPECT_EQ(offline.Level(), 4);
  // 100 + 4 * 25 = 200 an hour; the 5400 s below are an hour and a half, hence 300.
  EXPECT_FLOAT_EQ(offline.OfflineEarnings, 200);
  EXPECT_NEAR(offline.GetSpendTimeEarnings(std::chrono::duration<double>(5400)), 300, 1e-9);
  engine::Settings::SetInt("IncrementalEarningLevel", -7);
  IncrementalOffEarningsData again;
  again.Init(e);
  EXPECT_EQ(again.Level(), 0);
}

}  // namespace

namespace {

TEST(UpgradeTuning, ShippedRecordsLoadAndABadFieldIsNamed) {
  engine::LogCapture log;
  ASSERT_TRUE(IncrementalBaseChiselData::Load("Data/IncrementalBaseChiselData.json"));
  ASSERT_TRUE(IncrementalEarningsData::Load("Data/IncrementalEarningsData.json"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  storage_test::TempDataFolder data;
  const auto root = data.Root() / "assets";
  std::filesystem::create_directories(root / "Data");
  storage_test::WriteRaw(root / "Data/IncrementalEarningsData.json",
                         R"({"basePrice": -5, "increaseBasePriceFactor": 2, "baseEarningsPerHour": 100})");
  const auto oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  // EXPECT and not ASSERT, so that a failure still reaches the line that puts the shared root
  // back.
  EXPECT_FALSE(IncrementalEarningsData::Load("Data/IncrementalEarningsData.json"));
  engine::Resources::SetRoot(oldRoot);
  EXPECT_TRUE(log.Contains("Data/IncrementalEarningsData.json: field \"basePrice\"", engine::LogLevel::Error));
}

}  // namespace
