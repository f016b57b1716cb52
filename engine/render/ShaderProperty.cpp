/*
 * Interns names in two tables under one mutex: a map from name to id and a vector indexed by id,
 * which grow together.
 */
#include "engine/render/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::vector<std::string> names;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

int PropertyToID(std::string_view name) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.ids.find(name);
  if (it != r.ids.end()) return it->second;
  // Ids count up from 0: with two names stored, the third gets 2, its index once appended.
  int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

// Returns a copy, since a reference could dangle if names grew after the lock is released.
std::string PropertyName(int id) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  return id >= 0 && id < static_cast<int>(r.names.size()) ? r.names[id] : std::string();
}

}  // namespace engine
