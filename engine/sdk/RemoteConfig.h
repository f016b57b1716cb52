#pragma once
// The remote configuration that a live game would download, read here from a local file
// (--remote-config FILE): named records, each a JSON object with a "type", in key order.
// The file is checked for its shape only; the game checks each record's fields itself and
// ignores (with a logged error naming the key) the ones it cannot use.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class RemoteConfig {
 public:
  struct Record {
    std::string key;
    nlohmann::json value;  // an object with a "type" text field
  };

  // Replaces the records with the file's. False (logged) when the file is missing, not
  // JSON or not an object of records; then no record is kept. Entries that are not records
  // are logged with their key and left out.
  static bool LoadFile(const std::filesystem::path& file);
  // Same, from text; `source` names it in log lines.
  static bool LoadText(const std::string& text, const std::string& source);
  static void Clear();

  static const std::vector<Record>& Records() { return s_Records; }
  // Where the records came from, for log lines ("" when none was loaded).
  static const std::string& Source() { return s_Source; }
  // Bumped at each load, so that readers can tell that their copy is stale.
  static int Generation() { return s_Generation; }

 private:
  static inline std::vector<Record> s_Records;
  static inline std::string s_Source;
  static inline int s_Generation = 0;
};

}  // namespace engine
