#include "TandryPackages/Tech/BinaryRecord.h"

#include <map>

#include "engine/core/Log.h"

namespace TandryPackages::Tech {
namespace {

struct Registry {
  std::map<std::type_index, std::string> names;
  std::map<std::string, BinaryRecordTypes::Factory, std::less<>> factories;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

bool BinaryRecordTypes::Register(std::type_index type, const std::string& name, Factory make) {
  Registry& r = R();
  if (auto it = r.names.find(type); it != r.names.end()) {
    if (it->second == name) return true;
    engine::Log::Error("Record type registered again under another name: \"" + name + "\" (was \"" + it->second +
                       "\"); the first name is kept");
    return false;
  }
  if (name.empty() || r.factories.count(name)) {
    // Two types under one name could not be told apart when read back (a derived record
    // that does not name itself would come back as its base and lose its fields).
    engine::Log::Error("Record type name \"" + name + "\" is empty or already taken; the type is not registered");
    return false;
  }
  r.names.emplace(type, name);
  r.factories.emplace(name, make);
  return true;
}

bool BinaryRecordTypes::IsRegistered(std::type_index type) { return R().names.count(type) != 0; }

RecordPtr BinaryRecordTypes::Create(std::string_view name) {
  Registry& r = R();
  auto it = r.factories.find(name);
  return it == r.factories.end() ? nullptr : it->second();
}

}  // namespace TandryPackages::Tech
