#pragma once
// Reading catalogue records (shipped definitions and remote overrides) from JSON, with every
// field checked: ids are 32-bit, amounts and prices finite and never negative, names and
// colours plain text, images plain resource names, payment ids plain saved-record keys.
#include <memory>
#include <string>

#include "TandryPackages/Items/ServerRecords.h"
#include "engine/storage/DataReader.h"

namespace TandryPackages::Tech::Items {

// `type` is the record's type name ("ItemServer", "SkinServer", "CurrencyServer", ...).
// Nothing when the type is not of that family or a field is bad (logged through the reader).
std::unique_ptr<ItemServer> ReadItemRecord(const std::string& type, engine::DataReader& r);
std::unique_ptr<PackServer> ReadPackRecord(const std::string& type, engine::DataReader& r);
std::unique_ptr<PaymentServer> ReadPaymentRecord(const std::string& type, engine::DataReader& r);

bool IsItemRecordType(const std::string& type);
bool IsPackRecordType(const std::string& type);
bool IsPaymentRecordType(const std::string& type);

}  // namespace TandryPackages::Tech::Items
