#pragma once
// Small saved records for the record store's tests, shaped like the game's own (a base
// record and a derived one that adds fields).
#include <cstdint>
#include <stdexcept>
#include <string>

#include "TandryPackages/Tech/BinaryPrefs.h"

namespace storage_test {

using TandryPackages::Tech::ISerializableRecord;

struct TestItem : ISerializableRecord {
  int32_t id = 0;
  std::string TypeName() const override { return "TestItem"; }
  nlohmann::json ToJson() const override { return {{"id", id}}; }
  void FromJson(const nlohmann::json& j) override { id = j.at("id").get<int32_t>(); }
};

struct TestSkin : TestItem {
  bool isCollected = false;
  bool isUsed = false;
  std::string TypeName() const override { return "TestSkin"; }
  nlohmann::json ToJson() const override {
    nlohmann::json j = TestItem::ToJson();
    j["isCollected"] = isCollected;
    j["isUsed"] = isUsed;
    return j;
  }
  void FromJson(const nlohmann::json& j) override {
    TestItem::FromJson(j);
    isCollected = j.at("isCollected").get<bool>();
    isUsed = j.at("isUsed").get<bool>();
  }
};

struct TestPack : ISerializableRecord {
  std::string id;
  std::string TypeName() const override { return "TestPack"; }
  nlohmann::json ToJson() const override { return {{"id", id}}; }
  void FromJson(const nlohmann::json& j) override { id = j.at("id").get<std::string>(); }
};

// Derives from a registered record but is never registered itself.
struct TestUnregisteredItem : TestItem {
  std::string TypeName() const override { return "TestUnregisteredItem"; }
};

// A record whose encoding fails, as a record with a broken field would.
struct TestFailingRecord : ISerializableRecord {
  std::string TypeName() const override { return "TestFailingRecord"; }
  nlohmann::json ToJson() const override { throw std::runtime_error("field cannot be encoded"); }
  void FromJson(const nlohmann::json&) override {}
};

// Not a saved record at all.
struct TestPlainData {
  int32_t id = 0;
};

inline void RegisterTestRecords() {
  using TandryPackages::Tech::BinaryPrefs;
  BinaryPrefs::RegisterRecordType<TestItem>();
  BinaryPrefs::RegisterRecordType<TestSkin>();
  BinaryPrefs::RegisterRecordType<TestPack>();
  BinaryPrefs::RegisterRecordType<TestFailingRecord>();
}

}  // namespace storage_test
