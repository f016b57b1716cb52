// Balances: whole units, the ceiling and the floor, refused amounts, events and saves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/ExtensionMethodsDouble.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/core/Log.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace TandryPackages::Tech::Items;
using TandryPackages::Tech::BinaryPrefs;

// Holds one currency whose four events are counted separately, so a test can tell which of them an
// operation raised. The id 77 is also the key of its saved record.
class Currencies : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record types have to be registered before a balance is saved or read back.
    RegisterSavedRecords();
    coin.id = 77;
    coin.itemName = "Coin";
    coin.OnCurrencyAdded.Subscribe([this](Currency&) { ++added; });
    coin.OnCurrencyRemovedSuccess.Subscribe([this](Currency&) { ++removed; });
    coin.OnCurrencyRemovedFailed.Subscribe([this](Currency&) { ++failed; });
    coin.OnCurrencyChanged.Subscribe([this](Currency&) { ++changed; });
  }
  // The saved balance, read back from the file as a new run would.
  double Saved() {
    // Dropping the remembered values forces the read to go to the file. The result -1 stands for
    // no record and cannot be confused with a balance, which never goes below 0.
    storage_test::TempDataFolder::Reset();
    auto s = BinaryPrefs::GetClass<SavedCurrency>("77");
    return s ? s->value : -1;
  }
  storage_test::TempDataFolder data;
  Currency coin;
  int added = 0, removed = 0, failed = 0, changed = 0;
};

TEST_F(Currencies, AddsAndRemovesWholeUnitsAndSavesEachChange) {
  coin.currentAmount = 10;
  // Fractions are cut from the amount, not from the result: 10 + 2 = 12, then 12 - 3 = 9.
  EXPECT_TRUE(coin.Add(2.9, true));
  EXPECT_DOUBLE_EQ(coin.currentAmount, 12);
  EXPECT_DOUBLE_EQ(Saved(), 12);
  EXPECT_TRUE(coin.Remove(3.5, true));
  EXPECT_DOUBLE_EQ(coin.currentAmount, 9);
  EXPECT_DOUBLE_EQ(Saved(), 9);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(changed, 2);
}

TEST_F(Currencies, RemovingMoreThanTheBalanceChangesAndSavesNothing) {
  coin.SetValue(4);
  // Cleared after the setup so that only events from Remove are counted. A refused removal raises
  // the failed event and nothing else.
  changed = 0;
  EXPECT_FALSE(coin.Remove(5, true));
  EXPECT_DOUBLE_EQ(coin.currentAmount, 4);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_DOUBLE_EQ(Saved(), 4);
}

// Removing a negative amount used to raise the balance, and adding one removed money.
TEST_F(Currencies, NegativeAndNonFiniteAmountsAreRefused) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // The value -0.5 matters because cutting its fraction first would turn it into a harmless 0; the
  // check has to come before the rounding.
  for (double bad : {-5.0, -0.5, inf, -inf, nan}) {
    coin.SetValue(100);
    added = removed = failed = changed = 0;
    engine::LogCapture log;
    EXPECT_FALSE(coin.Remove(bad, true)) << bad;
    EXPECT_FALSE(coin.Add(bad, true)) << bad;
    EXPECT_DOUBLE_EQ(coin.currentAmount, 100) << bad;
    // An invalid amount is a caller's error, not a lack of money, so even the failed event stays
    // silent. Each of the two calls logs one error instead.
    EXPECT_EQ(added + removed + failed + changed, 0) << bad;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << bad;
  }
  // SetValue ignores not-a-number as well, leaving the 100 set in the last round of the loop.
  coin.SetValue(nan);
  EXPECT_DOUBLE_EQ(coin.currentAmount, 100);
}

TEST_F(Currencies, SetValueClampsAndAlwaysSaves) {
  coin.maxAmount = 1000;
  // Out-of-range values are pulled to the nearest bound: -10 becomes 0 and 5000 becomes 1000.
  coin.SetValue(-10);
  EXPECT_DOUBLE_EQ(coin.currentAmount, 0);
  EXPECT_DOUBLE_EQ(Saved(), 0);
  coin.SetValue(5000);
  EXPECT_DOUBLE_EQ(coin.currentAmount, 1000);
  EXPECT_TRUE(coin.Add(50, true));  // the ceiling holds, the event still comes
  EXPECT_DOUBLE_EQ(coin.currentAmount, 1000);
  EXPECT_EQ(added, 1);
}

TEST_F(Currencies, QuietAdditionIsSavedWithTheNextAnnouncedChange) {
  coin.SetValue(10);
  changed = 0;
  // With false, the addition changes the balance in memory but neither announces nor saves it. The
  // file stays at 10 until the next announced change writes the whole balance, 10 + 5 + 1 = 16.
  coin.Add(5, false);
  EXPECT_EQ(added + changed, 0);
  EXPECT_DOUBLE_EQ(Saved(), 10);
  coin.Add(1, true);
  EXPECT_DOUBLE_EQ(Saved(), 16);
}

TEST_F(Currencies, AnUnsavedAdditionShowsAtOnceAndIsWrittenByTheNextSave) {
  coin.SetValue(10);
  changed = 0;
  // Unlike the quiet Add, this raises both events at once, so displays stay current while the file
  // write is put off. The flag remembers that a save is owed.
  EXPECT_TRUE(coin.AddUnsaved(3.7));
  EXPECT_DOUBLE_EQ(coin.currentAmount, 13);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(coin.HasUnsavedChange());
  EXPECT_DOUBLE_EQ(Saved(), 10);
  EXPECT_TRUE(coin.SaveIfUnsaved());
  EXPECT_FALSE(coin.HasUnsavedChange());
  EXPECT_DOUBLE_EQ(Saved(), 13);
  // A purchase writes the record, and with it every earlier unsaved addition.
  coin.AddUnsaved(2);
  // The record holds the full balance, not a difference, so 13 + 2 - 1 = 14 is written and the
  // owed save is settled.
  EXPECT_TRUE(coin.Remove(1, true));
  EXPECT_FALSE(coin.HasUnsavedChange());
  EXPECT_DOUBLE_EQ(Saved(), 14);
  engine::LogCapture log;
  EXPECT_FALSE(coin.AddUnsaved(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(coin.AddUnsaved(-1));
  EXPECT_DOUBLE_EQ(coin.currentAmount, 14);
  // A refused addition must not raise the flag, or a needless save would follow.
  EXPECT_FALSE(coin.HasUnsavedChange());
}

TEST_F(Currencies, AvailabilityComparesTheFullPriceButPaymentTakesWholeUnits) {
  // SetValue keeps the fraction; only Add and Remove work in whole units. The price of 99.5 fits
  // into 99.7, then 99 is taken and 0.7 remains.
  coin.SetValue(99.7);
  EXPECT_TRUE(coin.IsAmountAvailable(99.5));
  EXPECT_TRUE(coin.Remove(99.5, true));
  EXPECT_NEAR(coin.currentAmount, 0.7, 1e-9);
}

TEST(ShortForm, AmountsInFourCharacters) {
  struct Case {
    double v;
    const char* s;
  };
  // Amounts keep three significant digits, with a suffix for the power of a thousand. Anything
  // below 1 reads 0. The case 999.6 rounds up to 1000 and so must move on to the next suffix
  // instead of showing 1000 without one.
  const Case cases[] = {{0.5, "0"},
                        {-3, "0"},
                        {1, "1"},
                        {999, "999"},
                        {999.6, "1.00k"},
                        {1000, "1.00k"},
                        {1500, "1.50k"},
                        {10000, "10.0k"},
                        {12345, "12.3k"},
                        {123456, "123k"},
                        {1e6, "1.00m"},
                        {1.2345e90, "1.23N"},
                        {1.2345e123, "1.23aa"},
                        {std::numeric_limits<double>::infinity(), "Inf"}};
  for (const Case& c : cases) EXPECT_EQ(ExtensionMethodsDouble::ToShortString(c.v), c.s) << c.v;
}

}  // namespace
