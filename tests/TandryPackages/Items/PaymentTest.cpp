// Currency payments: the price curve, paying, counting only what was paid, and the picker.
#include <gtest/gtest.h>

#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/CurrencyDisplays.h"
#include "TandryPackages/Items/Payment.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Times/TimesFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace {

using namespace TandryPackages::Tech::Items;
using TandryPackages::Tech::BinaryPrefs;

// Ties a payment of 100 to a currency of its own. The payment only points at the coin, so the coin
// is declared first and outlives it.
class Payments : public times_test::TimesFixture {
 protected:
  void SetUp() override {
    TimesFixture::SetUp();
    RegisterSavedRecords();
    coin.id = 5;
    pay.id = "pay-1";
    pay.currency = &coin;
    pay.cost = 100;
  }
  Currency coin;
  PaymentCurrency pay;
};

TEST_F(Payments, PriceGrowsLinearlyWithThePurchaseCount) {
  pay.costMultiplier = 2;
  EXPECT_FLOAT_EQ(pay.GetPrice(0), 100);
  EXPECT_FLOAT_EQ(pay.GetPrice(1), 200);
  EXPECT_FLOAT_EQ(pay.GetPrice(2), 300);
  pay.costMultiplier = 1.5f;
  // Growth is linear, not compound: 100 * (1 + 3 * 0.5) = 250, where repeated multiplication would
  // give 337.5.
  EXPECT_FLOAT_EQ(pay.GetPrice(3), 250);
}

TEST_F(Payments, PaidPurchaseIsCountedAndSaved) {
  coin.SetValue(250);
  pay.costMultiplier = 1.5f;
  ASSERT_TRUE(pay.IsAvailable());
  EXPECT_TRUE(pay.Purchase());
  // The first purchase costs the plain 100, because the multiplier acts only from the second one
  // on. The count then becomes 1 and the next price 150.
  EXPECT_DOUBLE_EQ(coin.currentAmount, 150);
  EXPECT_EQ(pay.NumberOfPurchaseDone(), 1);
  EXPECT_DOUBLE_EQ(pay.Price(), 150);
  // Forgetting the remembered values makes the following read prove that Purchase itself stored
  // the count.
  storage_test::TempDataFolder::Reset();
  auto saved = BinaryPrefs::GetClass<SavedPaymentCurrency>("pay-1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->numberOfPurchaseDone, 1);
}

// A purchase whose payment failed used to be counted, raising the next price for nothing.
TEST_F(Payments, FailedPaymentIsNotCounted) {
  coin.SetValue(60);
  EXPECT_FALSE(pay.IsAvailable());
  EXPECT_FALSE(pay.Purchase());
  EXPECT_DOUBLE_EQ(coin.currentAmount, 60);
  EXPECT_EQ(pay.NumberOfPurchaseDone(), 0);
  // A payment that never succeeded leaves no record at all, not even one with a count of zero.
  EXPECT_FALSE(BinaryPrefs::HasKey("pay-1", true));
}

TEST_F(Payments, PickerShowsFreeOrThePriceAndLocksTheButton) {
  LoadScene();
  engine::Scene& s = *engine::SceneManager::Active();
  auto* obj = s.CreateObject("Picker");
  auto* picker = obj->AddComponent<PaymentPicker>();
  picker->paymentValue = s.CreateObject("Value")->AddComponent<engine::ui::UIText>();
  picker->buttonPicker = s.CreateObject("Button")->AddComponent<engine::ui::Button>();
  coin.SetValue(0);
  picker->Display(&pay);
  EXPECT_EQ(picker->paymentValue->text, "100");
  EXPECT_FALSE(picker->buttonPicker->interactable);
  // Display also renames the picker's object after the full type name of the payment shown.
  EXPECT_EQ(obj->name(), "TandryPackages.Tech.Items.PaymentCurrency");
  // A cost of 0 makes the price 0, which an empty balance covers. Display has to run again, as it
  // is the call that refreshes the text and the button.
  pay.cost = 0;
  picker->Display(&pay);
  EXPECT_EQ(picker->paymentValue->text, "FREE");
  EXPECT_TRUE(picker->buttonPicker->interactable);  // free is available with an empty wallet
}

}  // namespace
