/*
 * Converts the player's saved state to and from JSON and writes it to the record store. Derived
 * records call their base first, so the id is written and read in one place. Reading is strict: a
 * missing field or a wrong type throws rather than falling back to a default. The types must be
 * registered before saved records are fetched.
 */
#include "TandryPackages/Items/SavedRecords.h"

#include <cmath>
#include <stdexcept>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/storage/JsonValues.h"

namespace TandryPackages::Tech::Items {
namespace {

int32_t ReadInt(const nlohmann::json& j, const char* field) {
  // The at() call throws when the field is missing, and a value that does not fit 32 bits is
  // refused rather than cut.
  auto v = engine::json_values::DecodeInt32(j.at(field));
  if (!v) throw std::runtime_error(std::string(field) + " is not a 32-bit whole number");
  return *v;
}

bool ReadBool(const nlohmann::json& j, const char* field) {
  const auto& v = j.at(field);
  // Numbers are not accepted as flags: 1 or 0 throws.
  if (!v.is_boolean()) throw std::runtime_error(std::string(field) + " is not true or false");
  return v.get<bool>();
}

std::string ReadText(const nlohmann::json& j, const char* field) {
  const auto& v = j.at(field);
  if (!v.is_string()) throw std::runtime_error(std::string(field) + " is not text");
  return v.get<std::string>();
}

}  // namespace

// The nested braces make a JSON object with one member, for example {"id": 7}.
nlohmann::json SavedItem::ToJson() const { return {{"id", id}}; }
void SavedItem::FromJson(const nlohmann::json& j) { id = ReadInt(j, "id"); }

nlohmann::json SavedSkin::ToJson() const {
  nlohmann::json j = SavedItem::ToJson();
  // These names must match the ones FromJson reads, or existing saves stop loading.
  j["isCollected"] = isCollected;
  j["isUsed"] = isUsed;
  return j;
}
void SavedSkin::FromJson(const nlohmann::json& j) {
  SavedItem::FromJson(j);
  isCollected = ReadBool(j, "isCollected");
  isUsed = ReadBool(j, "isUsed");
}

nlohmann::json SavedCurrency::ToJson() const {
  // JSON has no form for infinity or not-a-number, so such a balance is refused before it can
  // replace a good one.
  if (!std::isfinite(value)) throw std::runtime_error("the amount is not a finite number");
  nlohmann::json j = SavedItem::ToJson();
  j["value"] = value;
  return j;
}
void SavedCurrency::FromJson(const nlohmann::json& j) {
  SavedItem::FromJson(j);
  const auto& v = j.at("value");
  // The type test must come first, because get<double> throws its own error on text. Zero is a
  // valid balance; -1 is not.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
    throw std::runtime_error("value is not a finite amount of at least 0");
  value = v.get<double>();
}

// Pack and payment records store their id as text, while item records store a number.
nlohmann::json SavedPack::ToJson() const { return {{"id", id}}; }
void SavedPack::FromJson(const nlohmann::json& j) { id = ReadText(j, "id"); }

nlohmann::json SavedPayment::ToJson() const { return {{"id", id}}; }
void SavedPayment::FromJson(const nlohmann::json& j) { id = ReadText(j, "id"); }

nlohmann::json SavedPaymentCurrency::ToJson() const {
  nlohmann::json j = SavedPayment::ToJson();
  j["numberOfPurchaseDone"] = numberOfPurchaseDone;
  return j;
}
void SavedPaymentCurrency::FromJson(const nlohmann::json& j) {
  SavedPayment::FromJson(j);
  numberOfPurchaseDone = ReadInt(j, "numberOfPurchaseDone");
  // A negative count would lower the price below the base cost, since the price grows with the
  // count.
  if (numberOfPurchaseDone < 0) throw std::runtime_error("numberOfPurchaseDone is negative");
}

void RegisterSavedRecords() {
  // The static initializer runs once per process, so later calls from new scenes skip the
  // registration.
  static const bool registered = [] {
    BinaryPrefs::RegisterRecordType<SavedItem>();
    BinaryPrefs::RegisterRecordType<SavedSkin>();
    BinaryPrefs::RegisterRecordType<SavedCurrency>();
    BinaryPrefs::RegisterRecordType<SavedPack>();
    BinaryPrefs::RegisterRecordType<SavedPayment>();
    BinaryPrefs::RegisterRecordType<SavedPaymentCurrency>();
    return true;
  }();
  (void)registered;
}

bool SaveRecordNow(const std::string& key, std::shared_ptr<ISerializableRecord> record) {
  // The store must hold the new record before SaveKey writes that key, or the file would get the
  // previous state.
  BinaryPrefs::SetClass(key, std::move(record));
  return BinaryPrefs::SaveKey(key);
}

}  // namespace TandryPackages::Tech::Items
