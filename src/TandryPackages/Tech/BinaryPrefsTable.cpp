/*
 * Keeps entries in a vector for their order and an index from key to position for look-up; every
 * change must keep the two in step.
 */
#include "TandryPackages/Tech/BinaryPrefsTable.h"

namespace TandryPackages::Tech {

const BinaryValue* BinaryPrefsTable::Find(std::string_view key) const {
  auto it = m_Index.find(key);
  return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
}

void BinaryPrefsTable::AddKey(std::string_view key, BinaryValue value) {
  if (auto it = m_Index.find(key); it != m_Index.end()) {
    m_Entries[it->second].second = std::move(value);
    return;
  }
  // The current size is the position the entry below will take.
  m_Index.emplace(std::string(key), m_Entries.size());
  m_Entries.emplace_back(std::string(key), std::move(value));
}

bool BinaryPrefsTable::Remove(std::string_view key) {
  auto it = m_Index.find(key);
  if (it == m_Index.end()) return false;
  const size_t at = it->second;
  m_Index.erase(it);
  m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
  // Entries behind the gap moved down one: removing position 1 of three turns index 2 into 1.
  for (auto& [k, i] : m_Index)
    if (i > at) --i;
  return true;
}

void BinaryPrefsTable::Clear() {
  m_Entries.clear();
  m_Index.clear();
}

}  // namespace TandryPackages::Tech
