// Upgrades bought with money or a rewarded video, offline earnings at start and their claim,
// the older saved money, and the time of leaving.
#include <gtest/gtest.h>

#include <optional>

#include "Economy/EconomyFixture.h"
#include "Economy/OfflineTime.h"
#include "engine/core/Log.h"

namespace {

using namespace economy_test;
using times_test::At;

class IdleLayer : public EconomyFixture {
 protected:
  // Loads the economy with "LastPlayedDateTime" saved as `saved` (nothing: absent) and the
  // clock at `now`; records what the start offers.
  void StartWith(const char* saved, const char* now, int level = 3) {
    engine::Settings::SetInt(GameManager::LevelStr, level);
    if (saved) engine::Settings::SetString(OfflineTime::c_KEY, saved);
    engine::WallClock::SetFixed(At(now));
    offered.reset();
    none = 0;
    // Subscribed once the scene is built, before its first frame, as the screens are.
    engine::SceneManager::LoadNow(3);
    IncrementalManager::OnOfflineEarnings.Subscribe([this](double a) { offered = a; });
    IncrementalManager::OnNoOfflineEarnings.Subscribe([this] { ++none; });
    Step(1);
  }
  std::optional<double> offered;
  int none = 0;
};

TEST_F(IdleLayer, AnHourAwayEarnsNothingAndASecondMoreEarnsItsShare) {
  StartWith("2026-12-24T09:00:00Z", "2026-12-24T10:00:00Z");
  EXPECT_FALSE(offered);
  EXPECT_EQ(none, 1);
  StartWith("2026-12-24T09:00:00Z", "2026-12-24T10:00:01Z");
  ASSERT_TRUE(offered);
  EXPECT_NEAR(*offered, 100.0 * 3601 / 3600, 1e-9);  // 100.03 at 100 an hour
}

TEST_F(IdleLayer, ClaimPaysOnceOrTimesTheVideoFactorAndForgetsTheTime) {
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "plain");
    StartWith("2026-12-24T08:00:00Z", "2026-12-24T10:00:00Z");
    ASSERT_TRUE(offered);
    const double before = Wallet().Money();
    Incremental().OnEarningsRecovered(video);
    EXPECT_DOUBLE_EQ(Wallet().Money() - before, video ? 400 : 200);
    EXPECT_FALSE(engine::Settings::HasKey(OfflineTime::c_KEY));
    EXPECT_DOUBLE_EQ(Incremental().PendingOfflineEarnings(), 0);
  }
}

// The span is counted between instants: a saved time written in another zone, or across a
// change of daylight-saving time, pays exactly the time away.
TEST_F(IdleLayer, TimeAwayDoesNotDependOnTheZoneOrDaylightSaving) {
  times_test::SetZone("America/New_York");
  StartWith("2026-12-24T11:00:00+01:00", "2026-12-24T13:00:00Z");
  ASSERT_TRUE(offered);
  EXPECT_NEAR(*offered, 300, 1e-9);
  // Paris leaves summer time at 03:00 on 25 October 2026: 01:30 local to 04:30 local is four hours.
  times_test::SetZone("Europe/Paris");
  StartWith("2026-10-25T01:30:00+02:00", "2026-10-25T03:30:00Z");
  ASSERT_TRUE(offered);
  EXPECT_NEAR(*offered, 400, 1e-9);
  // The older text form is local time; read back it still gives the true span.
  StartWith("10/25/2026 1:30:00 AM", "2026-10-25T03:30:00Z");
  ASSERT_TRUE(offered);
  EXPECT_NEAR(*offered, 400, 1e-9);
}

TEST_F(IdleLayer, NoEarningsForAFutureTimeAnUnreadableTextOrNoVideo) {
  StartWith("2026-12-24T12:00:00Z", "2026-12-24T10:00:00Z");
  EXPECT_FALSE(offered);
  EXPECT_EQ(none, 1);
  StartWith("le 24 décembre", "2026-12-24T10:00:00Z");
  EXPECT_FALSE(offered);
  EXPECT_EQ(none, 1);
  engine::Sdk::SetRewardedVideoAvailable(false);
  StartWith("2026-12-24T05:00:00Z", "2026-12-24T10:00:00Z");
  EXPECT_FALSE(offered);
  EXPECT_EQ(none, 1);
  EXPECT_TRUE(engine::Settings::HasKey(OfflineTime::c_KEY));  // kept for a later start
}

TEST_F(IdleLayer, FirstLaunchShowsNeitherOfflineScreen) {
  StartWith(nullptr, "2026-12-24T10:00:00Z", 0);
  EXPECT_FALSE(offered);
  EXPECT_EQ(none, 0);
  StartWith(nullptr, "2026-12-24T10:00:00Z", 2);
  EXPECT_EQ(none, 1);
}

TEST_F(IdleLayer, QuitWritesTheTimeOfLeavingWithItsOffset) {
  times_test::SetZone("Europe/Paris");
  LoadEconomy();
  engine::Application::Quitting().Fire();
  EXPECT_EQ(engine::Settings::GetString(OfflineTime::c_KEY), "2026-12-24T11:00:00+01:00");
}

TEST_F(IdleLayer, MoneyUpgradePaysItsPriceAndAShortWalletChangesNothing) {
  LoadEconomy();
  int sent = 0;
  bool lastUpgraded = false;
  IncrementalManager::OnDataChange.Subscribe([&](const IncrementalBaseData&, bool upgraded) {
    ++sent;
    lastUpgraded = upgraded;
  });
  IncrementalData& money = *Incremental().GetDataByType(EIncrementalType::MONEY);
  Wallet().AddMoney(money.Price - 1);
  Incremental().OnDataUpgrade(false, EIncrementalType::MONEY);
  EXPECT_EQ(money.Level(), 0);
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(lastUpgraded);
  Wallet().AddMoney(1);
  const float price = money.Price;
  Incremental().OnDataUpgrade(false, EIncrementalType::MONEY);
  EXPECT_EQ(money.Level(), 1);
  EXPECT_DOUBLE_EQ(Wallet().Money(), 0);
  EXPECT_GT(money.Price, price);
  EXPECT_EQ(engine::Settings::GetInt("IncrementalMoneyLevel"), 1);
}

TEST_F(IdleLayer, VideoUpgradeIsFreeAndWaitsThreeLevelsForTheNextOffer) {
  IncrementalManager::s_PLAYED_GAME = 3;
  LoadEconomy();
  // Equal prices at level 0: the carving reward gets the offer.
  EXPECT_TRUE(Incremental().GetDataByType(EIncrementalType::TIMER)->RVState);
  EXPECT_FALSE(Incremental().GetDataByType(EIncrementalType::MONEY)->RVState);
  Incremental().OnDataUpgrade(true, EIncrementalType::TIMER);
  EXPECT_EQ(Incremental().GetDataByType(EIncrementalType::TIMER)->Level(), 1);
  EXPECT_DOUBLE_EQ(Wallet().Money(), 0);
  EXPECT_EQ(IncrementalManager::s_PLAYED_GAME, 0);
  LoadEconomy();
  EXPECT_FALSE(Incremental().GetDataByType(EIncrementalType::MONEY)->RVState);
  EXPECT_FALSE(Incremental().GetDataByType(EIncrementalType::TIMER)->RVState);
}

TEST_F(IdleLayer, OutsideTheCohortThereIsNoIdleLayer) {
  engine::Sdk::SetCohortName("Control");
  StartWith("2026-12-24T05:00:00Z", "2026-12-24T10:00:00Z");
  EXPECT_FALSE(Incremental().IsActive());
  EXPECT_FALSE(offered);
  EXPECT_EQ(none, 0);
  EXPECT_FALSE(Incremental().GetDataByType(EIncrementalType::MONEY));
}

TEST_F(IdleLayer, OlderSavedMoneyIsMovedIntoTheWalletOnce) {
  engine::Settings::SetInt(MoneyManager::MoneyStr, 250);
  LoadEconomy();  // a new installation: starting amounts first, then the old money
  EXPECT_DOUBLE_EQ(Wallet().Money(), Money().defaultAmount + 250);
  EXPECT_FALSE(engine::Settings::HasKey(MoneyManager::MoneyStr));
  LoadEconomy();
  EXPECT_DOUBLE_EQ(Wallet().Money(), Money().defaultAmount + 250);
}

TEST_F(IdleLayer, WalletRefusesNegativeAndNonFinitePrices) {
  LoadEconomy();
  Wallet().AddMoney(100);
  engine::LogCapture log;
  EXPECT_FALSE(Wallet().Pay(-50));
  EXPECT_FALSE(Wallet().AddMoney(-50));
  EXPECT_FALSE(Wallet().AddMoney(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(Wallet().CanPay(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(Wallet().Money(), 100);
}

}  // namespace
