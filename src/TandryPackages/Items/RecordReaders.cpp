/*
 * Builds typed records from a data reader, picking the record class by its type name. The reader
 * collects failures while the fields are read, and the finished record is handed over only if none
 * occurred, so a caller gets a complete record or null. Most fields pass the record's own default
 * as the fallback, which keeps the defaults in one place, the record's constructor.
 */
#include "TandryPackages/Items/RecordReaders.h"

#include <limits>

#include "TandryPackages/Tech/BinaryUtility.h"

namespace TandryPackages::Tech::Items {
namespace {

using engine::DataReader;

// Upper bound for amounts whose only limits are being finite and not negative.
constexpr double kMaxAmount = std::numeric_limits<double>::max();

void ReadItemBase(DataReader& r, ItemServer& out) {
  // A record without an id reads as c_NO_ID, the value that lookups by id refuse.
  out.id = r.Int("id", c_NO_ID);
  out.itemName = r.Text("itemName", "", 64);
  out.image = r.ResourceName("image");
  out.color = r.HtmlColor("color");
}

void ReadPaymentBase(DataReader& r, PaymentServer& out) {
  // Unlike item and pack ids, a payment id has no fallback: its text is also the key under which
  // the purchase count is saved.
  r.Require("id");
  out.id = r.Text("id", "", 64);
  // Checked only when the field is present, since Require already covers its absence.
  if (r.Has("id") && !BinaryUtility::IsPlainKey(out.id)) r.Fail("id", "is not a plain saved-record key");
}

}  // namespace

using engine::DataReader;

// These three lists must agree with the type names the readers below accept: a name missing here
// is skipped by RemoteRecords before a reader sees it.
bool IsItemRecordType(const std::string& t) { return t == "ItemServer" || t == "SkinServer" || t == "CurrencyServer"; }
bool IsPackRecordType(const std::string& t) { return t == "PackServer" || t == "RewardServer"; }
bool IsPaymentRecordType(const std::string& t) {
  return t == "PaymentServer" || t == "PaymentCurrencyServer" || t == "PaymentChestRoomServer" ||
         t == "PaymentComingSoonServer";
}

// Each branch fills a concrete type and then moves it into the base pointer, so the caller can
// later recover the type with dynamic_cast.
std::unique_ptr<ItemServer> ReadItemRecord(const std::string& type, DataReader& r) {
  std::unique_ptr<ItemServer> out;
  if (type == "SkinServer") {
    auto s = std::make_unique<SkinServer>();
    ReadItemBase(r, *s);
    s->enabled = r.Bool("enabled", s->enabled);
    s->unlockAtStart = r.Bool("unlockAtStart", s->unlockAtStart);
    s->price = r.Number("price", s->price, 0, kMaxAmount);
    out = std::move(s);
  } else if (type == "CurrencyServer") {
    auto c = std::make_unique<CurrencyServer>();
    ReadItemBase(r, *c);
    c->enabled = r.Bool("enabled", c->enabled);
    c->defaultAmount = r.Number("defaultAmount", c->defaultAmount, 0, kMaxAmount);
    c->maxAmount = r.Number("maxAmount", c->maxAmount, 0, kMaxAmount);
    // Each amount can be valid alone and still clash: defaultAmount 100 with maxAmount 50 fails
    // the record. The check needs both fields read first.
    if (c->defaultAmount > c->maxAmount) r.Fail("defaultAmount", "is above maxAmount");
    out = std::move(c);
  } else if (type == "ItemServer") {
    out = std::make_unique<ItemServer>();
    ReadItemBase(r, *out);
  } else {
    // An unknown type returns null without marking the reader as failed.
    return nullptr;
  }
  // One bad field discards the whole record, so no half-read override reaches the catalogue.
  return r.Ok() ? std::move(out) : nullptr;
}

std::unique_ptr<PackServer> ReadPackRecord(const std::string& type, DataReader& r) {
  if (!IsPackRecordType(type)) return nullptr;
  // A RewardServer adds no fields, so both types share the reading below.
  std::unique_ptr<PackServer> out =
      type == "RewardServer" ? std::make_unique<RewardServer>() : std::make_unique<PackServer>();
  out->id = r.Int("id", c_NO_ID);
  out->itemName = r.Text("itemName", "", 64);
  out->contentIds = r.IntArray("contentIds");
  out->contentAmounts = r.IntArray("contentAmounts");
  // Only amounts are checked for sign; negative ids are allowed. One failure is enough to reject
  // the record, so the loop stops there.
  for (int32_t a : out->contentAmounts)
    if (a < 0) {
      r.Fail("contentAmounts", "holds a negative amount");
      break;
    }
  out->image = r.ResourceName("image");
  out->color = r.HtmlColor("color");
  return r.Ok() ? std::move(out) : nullptr;
}

std::unique_ptr<PaymentServer> ReadPaymentRecord(const std::string& type, DataReader& r) {
  std::unique_ptr<PaymentServer> out;
  if (type == "PaymentCurrencyServer") {
    auto p = std::make_unique<PaymentCurrencyServer>();
    ReadPaymentBase(r, *p);
    p->currencyId = r.Int("currencyId", p->currencyId);
    // The explicit bounds also keep a negative cost out, which would otherwise turn a purchase
    // into a gain.
    p->cost = r.Number("cost", p->cost, 0, 1e300);
    // Below 1 the price would fall with each purchase and finally turn negative.
    p->costMultiplier = r.Float("costMultiplier", p->costMultiplier, 1.0f, 1e6f);
    p->lockedOnNotPurchasable = r.Bool("lockedOnNotPurchasable", p->lockedOnNotPurchasable);
    out = std::move(p);
  } else if (type == "PaymentChestRoomServer") {
    auto p = std::make_unique<PaymentChestRoomServer>();
    ReadPaymentBase(r, *p);
    // An omitted message keeps the default text set in the record's constructor.
    p->message = r.Text("message", p->message, 128);
    p->requirement = r.Number("requirement", p->requirement, 0, kMaxAmount);
    out = std::move(p);
  } else if (type == "PaymentComingSoonServer") {
    auto p = std::make_unique<PaymentComingSoonServer>();
    ReadPaymentBase(r, *p);
    p->message = r.Text("message", p->message, 128);
    out = std::move(p);
  } else if (type == "PaymentServer") {
    // The plain type carries only an id.
    out = std::make_unique<PaymentServer>();
    ReadPaymentBase(r, *out);
  } else {
    return nullptr;
  }
  return r.Ok() ? std::move(out) : nullptr;
}

}  // namespace TandryPackages::Tech::Items
