// Two runs of the game over one data folder: what the first leaves is what the second reads.
// A process killed while it pays and saves leaves every balance at its old or its new value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "Economy/EconomyFixture.h"
#include "Economy/OfflineTime.h"
#include "TandryPackages/Items/Payment.h"
#include "TandryPackages/Items/Skin.h"
#include "TandryPackages/Tech/BinaryPrefs.h"

namespace {

using namespace economy_test;
using TandryPackages::Tech::BinaryPrefs;

constexpr int32_t kSteelChisel = 583920147;

class TwoRuns : public EconomyFixture {};

TEST_F(TwoRuns, SecondRunReadsWhatTheFirstWrote) {
  LoadEconomy();
  Wallet().AddMoney(5000);
  Incremental().OnDataUpgrade(false, EIncrementalType::MONEY);
  Incremental().OnDataUpgrade(false, EIncrementalType::OFFLINEEARNINGS);
  Incremental().OnDataUpgrade(false, EIncrementalType::OFFLINEEARNINGS);
  Skin* steel = SkinManager::Instance()->GetSkin(kSteelChisel);
  steel->SetIsCollected(true);
  steel->SetIsUsed(true);
  auto* payment = dynamic_cast<PaymentCurrency*>(Catalogue::FindPayment("3f6c2a1e-8d4b-4c7a-9e21-5b7d0c9a4f13"));
  ASSERT_TRUE(payment && payment->Purchase());
  LoadEconomy();  // a second level in the same run
  const double money = Wallet().Money();
  const int sessions = TimeManager::Instance()->SessionCount();
  QuitAndRelaunch();

  engine::WallClock::SetFixed(times_test::At("2026-12-24T12:00:00Z"));
  LoadEconomy();
  EXPECT_DOUBLE_EQ(Wallet().Money(), money);
  EXPECT_EQ(Incremental().GetDataByType(EIncrementalType::MONEY)->Level(), 1);
  EXPECT_EQ(Incremental().GetDataByType(EIncrementalType::OFFLINEEARNINGS)->Level(), 2);
  Skin* again = SkinManager::Instance()->GetSkin(kSteelChisel);
  EXPECT_TRUE(again->IsCollected());
  EXPECT_TRUE(again->IsUsed());
  EXPECT_EQ(dynamic_cast<PaymentCurrency*>(Catalogue::FindPayment("3f6c2a1e-8d4b-4c7a-9e21-5b7d0c9a4f13"))
                ->NumberOfPurchaseDone(),
            0);  // the shop reads purchase counts itself
  auto saved = BinaryPrefs::GetClass<SavedPaymentCurrency>("3f6c2a1e-8d4b-4c7a-9e21-5b7d0c9a4f13");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->numberOfPurchaseDone, 1);
  EXPECT_EQ(TimeManager::Instance()->SessionCount(), sessions + 1);
  EXPECT_EQ(TimeManager::Instance()->DayCount(), 1);
  EXPECT_FALSE(TimeManager::Instance()->IsFreshInstallation());
  // Two hours away at the saved rate of 150 an hour.
  EXPECT_NEAR(Incremental().PendingOfflineEarnings(), 300, 1e-9);
}

// The cutting income is written when carving ends and when the game quits, not on every
// landing; either way the next run reads it.
TEST_F(TwoRuns, CuttingIncomeIsSavedWhenCarvingEndsAndWhenTheGameQuits) {
  LoadEconomy();
  const double start = Wallet().Money();
  EXPECT_TRUE(Wallet().AddCuttingIncome(40));
  EXPECT_DOUBLE_EQ(Wallet().Money(), start + 40);
  GameEvents::EventOnSmooting.Fire();
  EXPECT_FALSE(Catalogue::FindCurrency(items_test::kMoneyId)->HasUnsavedChange());
  EXPECT_TRUE(Wallet().AddCuttingIncome(2));
  QuitAndRelaunch();
  LoadEconomy();
  EXPECT_DOUBLE_EQ(Wallet().Money(), start + 42);
}

// The child pays into and out of two balances and saves each change, telling the parent the
// values it has saved, until it is killed.
[[noreturn]] void RunPayer(int ackFd) {
  engine::Log::SetConsole(false);
  RegisterSavedRecords();
  Currency a, b;
  a.id = 1;
  b.id = 2;
  a.SetValue(1000000);
  b.SetValue(0);
  const int ready = 0;
  if (::write(ackFd, &ready, sizeof ready) != sizeof ready) ::_exit(3);
  for (int n = 1;; ++n) {
    a.Remove(1, true);  // saved before it returns
    b.Add(1, true);
    if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(3);
  }
}

TEST(WalletCrash, KilledWhilePayingLeavesOldOrNewBalances) {
  RegisterSavedRecords();
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    storage_test::TempDataFolder data;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      RunPayer(fds[1]);
    }
    ::close(fds[1]);
    int first = -1;
    ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));  // both balances saved once
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 80));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    int last = 0, n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n) last = n;
    ::close(fds[0]);
    storage_test::TempDataFolder::Reset();
    auto ra = BinaryPrefs::GetClass<SavedCurrency>("1");
    auto rb = BinaryPrefs::GetClass<SavedCurrency>("2");
    ASSERT_TRUE(ra && rb) << "round " << round;
    // The acknowledged step is on disk; the next one may be partly done: each file whole.
    const double paidA = 1000000 - ra->value, paidB = rb->value;
    EXPECT_TRUE(paidA == last || paidA == last + 1) << paidA << " after " << last;
    EXPECT_TRUE(paidB == last || paidB == last + 1) << paidB << " after " << last;
    EXPECT_GE(paidA, paidB);
  }
}

}  // namespace
