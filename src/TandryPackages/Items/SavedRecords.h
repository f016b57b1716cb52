#pragma once
// The player's state of each catalogue definition, saved whole in the record store under a
// key made from the definition's id.
#include <cstdint>
#include <string>

#include "TandryPackages/Tech/BinaryRecord.h"

namespace TandryPackages::Tech::Items {

struct SavedItem : ISerializableRecord {
  int32_t id = 0;
  std::string TypeName() const override { return "SavedItem"; }
  nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& j) override;
};

struct SavedSkin : SavedItem {
  bool isCollected = false;
  bool isUsed = false;
  std::string TypeName() const override { return "SavedSkin"; }
  nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& j) override;
};

struct SavedCurrency : SavedItem {
  double value = 0;
  std::string TypeName() const override { return "SavedCurrency"; }
  nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& j) override;
};

struct SavedPack : ISerializableRecord {
  std::string id;
  std::string TypeName() const override { return "SavedPack"; }
  nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& j) override;
};

struct SavedPayment : ISerializableRecord {
  std::string id;
  std::string TypeName() const override { return "SavedPayment"; }
  nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& j) override;
};

struct SavedPaymentCurrency : SavedPayment {
  int32_t numberOfPurchaseDone = 0;
  std::string TypeName() const override { return "SavedPaymentCurrency"; }
  nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& j) override;
};

// Makes the records above readable from disk; safe to call more than once.
void RegisterSavedRecords();

// Puts the record in the store and writes its file now, so that a balance or an ownership
// survives a crash; false (logged) when the file could not be written.
bool SaveRecordNow(const std::string& key, std::shared_ptr<ISerializableRecord> record);

}  // namespace TandryPackages::Tech::Items
