#pragma once
// Records that the saved-record store can keep whole. A record type qualifies when it derives
// from ISerializableRecord and is registered (BinaryPrefs::RegisterRecordType<T>()), so that a
// record read back from disk is rebuilt as its own type, fields and all.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

namespace TandryPackages::Tech {

class ISerializableRecord {
 public:
  virtual ~ISerializableRecord() = default;
  // The name saved with the record; unique among registered types and stable across versions.
  virtual std::string TypeName() const = 0;
  // May throw to report a record that cannot be saved.
  virtual nlohmann::json ToJson() const = 0;
  // Throws when the JSON does not hold this record (the file is then treated as unreadable).
  virtual void FromJson(const nlohmann::json& json) = 0;
};

using RecordPtr = std::shared_ptr<ISerializableRecord>;

// The registered record types, by C++ type and by saved name.
class BinaryRecordTypes {
 public:
  using Factory = RecordPtr (*)();
  // False (and an error logged) when another type already uses the name.
  static bool Register(std::type_index type, const std::string& name, Factory make);
  static bool IsRegistered(std::type_index type);
  // A fresh default record of the named type; nullptr when no type has that name.
  static RecordPtr Create(std::string_view name);
};

}  // namespace TandryPackages::Tech
