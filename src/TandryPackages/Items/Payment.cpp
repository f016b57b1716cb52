/*
 * Prices, charges and counts purchases, and applies remote records to payments. The count of
 * purchases drives the next price and is the only payment state saved here; cost and multiplier
 * come from the definition or its remote record. Each override of Initialize sets the id through
 * the base first, then takes its own fields if the record has the matching type.
 */
#include "TandryPackages/Items/Payment.h"

#include "TandryPackages/Items/Catalogue.h"
#include "TandryPackages/Items/Currency.h"
#include "TandryPackages/Items/SavedRecords.h"
#include "engine/core/Log.h"

namespace TandryPackages::Tech::Items {

bool PaymentCurrency::IsPaymentAvailable() const { return currency && currency->IsAmountAvailable(Price()); }

float PaymentCurrency::GetPrice(int32_t _purchaseNumber) const {
  // The price grows by a fixed step and does not compound: cost 100 and multiplier 1.5 give 100,
  // 150 and 200 for counts 0, 1 and 2.
  return ((costMultiplier - 1.0f) * static_cast<float>(_purchaseNumber) + 1.0f) * static_cast<float>(cost);
}

bool PaymentCurrency::Purchase() {
  if (!currency) {
    engine::Log::Error("Payment " + id + " has no currency: nothing can be paid");
    return false;
  }
  // Price() must be read before the count rises, or the player would pay the next price.
  if (!currency->Remove(Price(), true)) return false;
  ++numberOfPurchaseDone;
  Save();
  return true;
}

void PaymentCurrency::SetNumberOfPurchaseDone(int32_t n) {
  numberOfPurchaseDone = n < 0 ? 0 : n;
  Save();
}

void PaymentCurrency::Save() {
  auto record = std::make_shared<SavedPaymentCurrency>();
  record->id = id;
  record->numberOfPurchaseDone = numberOfPurchaseDone;
  // The payment's id serves as the storage key, so changing an id detaches its saved count.
  SaveRecordNow(id, record);
}

void PaymentCurrency::Initialize(const PaymentServer& record) {
  Payment::Initialize(record);
  const auto* r = dynamic_cast<const PaymentCurrencyServer*>(&record);
  // Records are matched by id alone, so one of another type can arrive; it changes nothing beyond
  // the id.
  if (!r) return;
  currency = Catalogue::FindCurrency(r->currencyId);
  cost = r->cost;
  costMultiplier = r->costMultiplier;
  lockedOnNotPurchasable = r->lockedOnNotPurchasable;
}

void PaymentCurrency::LoadFrom(const SavedPayment& saved) {
  // A saved record of another type leaves the count unchanged.
  if (const auto* s = dynamic_cast<const SavedPaymentCurrency*>(&saved)) numberOfPurchaseDone = s->numberOfPurchaseDone;
}

void PaymentChestRoom::Initialize(const PaymentServer& record) {
  Payment::Initialize(record);
  if (const auto* r = dynamic_cast<const PaymentChestRoomServer*>(&record)) {
    message = r->message;
    requirement = r->requirement;
  }
}

void PaymentComingSoon::Initialize(const PaymentServer& record) {
  Payment::Initialize(record);
  if (const auto* r = dynamic_cast<const PaymentComingSoonServer*>(&record)) message = r->message;
}

}  // namespace TandryPackages::Tech::Items
