/*
 * Fills a shared list with the well-formed records of a JSON object. LoadFile reads the text and
 * passes it to LoadText, which clears the old records before parsing, so a failed load never
 * leaves stale ones. A malformed record costs only itself, not the load.
 */
#include "engine/sdk/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

constexpr size_t kMaxKeyBytes = 128;
constexpr size_t kMaxRecords = 4096;

// The length counts bytes, not characters. Reading them as unsigned lets UTF-8 bytes from 0x80 up
// pass; as signed chars they would be negative and fail the 0x20 test.
bool PlainKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyBytes) return false;
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

void RemoteConfig::Clear() {
  s_Records.clear();
  s_Source.clear();
  ++s_Generation;
}

bool RemoteConfig::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload returns false for a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    Clear();
    Log::Error("Remote configuration " + file.string() + " is not a readable file; no remote record is used");
    return false;
  }
  auto text = ReadFile(file);
  if (!text) {
    Clear();
    Log::Error("Remote configuration " + file.string() + " could not be read; no remote record is used");
    return false;
  }
  return LoadText(*text, file.string());
}

bool RemoteConfig::LoadText(const std::string& text, const std::string& source) {
  Clear();
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Remote configuration " + source + " is not a JSON object of named records; no remote record is used");
    return false;
  }
  // Set only after the shape check, so a failed load leaves the source empty.
  s_Source = source;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (!PlainKey(key)) {
      Log::Error("Remote configuration " + source +
                 ": a record key is empty, too long or holds control characters; "
                 "the record is ignored");
      continue;
    }
    const nlohmann::json& v = it.value();
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
      Log::Error("Remote configuration " + source + ": record \"" + key +
                 "\" is not an object with a \"type\" text; ignored");
      continue;
    }
    // Only accepted records count towards the limit, and reaching it still ends in a successful
    // load.
    if (s_Records.size() >= kMaxRecords) {
      Log::Error("Remote configuration " + source + ": more than " + std::to_string(kMaxRecords) +
                 " records; the rest are ignored");
      break;
    }
    s_Records.push_back({key, v});
  }
  return true;
}

}  // namespace engine
