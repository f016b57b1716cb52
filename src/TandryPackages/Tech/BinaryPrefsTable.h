#pragma once
// The in-memory table of the saved-record store: keys in the order they were first added,
// because saves write the table in that order and must do so the same way every run.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TandryPackages/Tech/BinaryValue.h"

namespace TandryPackages::Tech {

class BinaryPrefsTable {
 public:
  using Entry = std::pair<std::string, BinaryValue>;

  const BinaryValue* Find(std::string_view key) const;
  // Replaces the value of a present key in place (keeping its position), adds it otherwise.
  void AddKey(std::string_view key, BinaryValue value);
  bool Remove(std::string_view key);
  void Clear();

  bool Empty() const { return m_Entries.empty(); }
  size_t Size() const { return m_Entries.size(); }
  std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> m_Entries;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_Index;
};

}  // namespace TandryPackages::Tech
