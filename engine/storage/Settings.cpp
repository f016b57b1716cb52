#include "engine/storage/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/SaveWriter.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

constexpr const char* kFileName = "settings.json";
// After a failed write, frames to wait before trying again, so a full disk does not turn
// every frame into a failed write and an error line.
constexpr int kRetryAfterFailureFlushes = 60;

struct Store {
  bool loaded = false;
  bool dirty = false;
  int flushesUntilRetry = 0;
  // False when the file is there but could not be read: it is never replaced, and the game
  // runs on what it sets in memory.
  bool writable = true;
  // The file still holds entries as the player's disk had them, one of which the game has
  // since replaced by another type: a copy of the file is kept before it is overwritten.
  bool keepOriginal = false;
  bool originalKept = false;   // a copy of the file as loaded is kept already
  std::filesystem::path file;  // where the values came from, and so where they go back
  // The snapshot last handed to the writer thread, while how its write went is not taken in.
  SaveWriter::Ticket handed = 0;
  std::map<std::string, Value, std::less<>> values;
  std::set<std::string, std::less<>> loadedKeys;  // the keys that came from the file
};

Store& S() {
  static Store s;
  return s;
}

const char* TypeName(const Value& v) {
  switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// JSON has no NaN or infinities; they are kept as words so they come back as they went.
Json EncodeEntry(const Value& v) {
  Json e = Json::object();
  e["type"] = TypeName(v);
  if (const auto* i = std::get_if<int32_t>(&v)) {
    e["value"] = *i;
  } else if (const auto* f = std::get_if<float>(&v)) {
    e["value"] = json_values::EncodeReal(*f);
  } else {
    const std::string& s = std::get<std::string>(v);
    if (json_values::CanHold(s))
      e["value"] = s;
    else
      e["hex"] = json_values::ToHex(s);  // not UTF-8: JSON text cannot hold it, its bytes can
  }
  return e;
}

std::optional<Value> DecodeEntry(const Json& e) {
  if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) return std::nullopt;
  const std::string& type = e["type"].get_ref<const std::string&>();
  if (type == "string") {
    if (auto it = e.find("value"); it != e.end() && it->is_string()) return Value(it->get<std::string>());
    if (auto it = e.find("hex"); it != e.end() && it->is_string())
      if (auto bytes = json_values::FromHex(it->get<std::string>())) return Value(std::move(*bytes));
    return std::nullopt;
  }
  auto it = e.find("value");
  if (it == e.end()) return std::nullopt;
  if (type == "int") {
    if (auto i = json_values::DecodeInt32(*it)) return Value(*i);
  } else if (type == "float") {
    if (auto f = json_values::DecodeReal<float>(*it)) return Value(*f);
  }
  return std::nullopt;
}

bool IsOwnTemporary(std::string_view target) { return target == kFileName; }

void KeepAside(Store& s, const std::string& reason) {
  Log::Error("Saved settings in " + s.file.string() + " could not be read (" + reason +
             "); this is not a fresh install: the unreadable file is kept aside for inspection");
  MoveAside(s.file);
}

// Keeps a copy of the file as it is now; true when kept or when there is no file to keep.
bool KeepOriginal(Store& s) {
  std::error_code ec;
  if (!std::filesystem::exists(s.file, ec)) return true;
  if (!KeepCopyAside(s.file)) return false;
  s.keepOriginal = false;
  s.originalKept = true;
  return true;
}

void Load(Store& s) {
  s = Store{};
  s.loaded = true;
  const std::filesystem::path& folder = DataFolder::Get();
  s.file = folder / kFileName;
  SaveWriter::WaitFor(s.file);
  // Only this process writes here, and it is not saving while it loads.
  RemoveStaleTemporaries(folder, IsOwnTemporary);

  FileRead read = ReadRegularFile(s.file);
  if (read.outcome == FileRead::Outcome::Missing) return;  // a first start
  if (read.outcome == FileRead::Outcome::Unreadable) {
    // Not corrupt, only out of reach (permissions, a fifo, a link to nothing): replacing it
    // would lose the player's progress for good, so it is left as it is.
    s.writable = false;
    Log::Error("Saved settings in " + s.file.string() + " cannot be read (" + read.reason +
               "); the file is left as it is and nothing is saved until the game is restarted");
    return;
  }
  Json root = Json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    KeepAside(s, root.is_discarded() ? "not valid JSON" : "not a JSON object");
    return;
  }
  std::vector<std::string> bad;
  for (auto& [key, entry] : root.items()) {
    if (std::optional<Value> v = DecodeEntry(entry)) {
      s.values.emplace(key, std::move(*v));
      s.loadedKeys.insert(key);
    } else {
      bad.push_back(key);
    }
  }
  if (!bad.empty()) {
    std::string list;
    for (const auto& k : bad) list += (list.empty() ? "\"" : ", \"") + k + "\"";
    Log::Error("Saved settings in " + s.file.string() + " hold unreadable entries (" + list + "); the other " +
               std::to_string(s.values.size()) + " are kept and the original file is kept aside for inspection");
    // Copied, not moved: the file stays whole in its place until the new one replaces it.
    s.keepOriginal = true;
    KeepOriginal(s);
    // The readable entries must not wait for the next change to be on disk again.
    s.dirty = true;
  }
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded) Load(s);
  return s;
}

template <typename T, typename In>
void Put(std::string_view key, In&& value) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    if (!json_values::CanHold(key)) {
      // Such a key could never be written, and would keep every other setting off the disk.
      Log::Error("Setting key is not UTF-8 text; the value is not stored");
      return;
    }
    s.values.emplace(std::string(key), Value(std::in_place_type<T>, std::forward<In>(value)));
    s.dirty = true;
    return;
  }
  if (const T* old = std::get_if<T>(&it->second)) {
    if constexpr (std::is_same_v<T, float>) {
      // Bitwise, so that -0 over 0 or one NaN over another still counts as a change.
      if (std::memcmp(old, &value, sizeof(float)) == 0) return;
    } else {
      if (*old == value) return;
    }
    it->second.template emplace<T>(std::forward<In>(value));
  } else {
    // The player's file held this key as another type: keep that file before it is lost.
    if (!s.originalKept && s.loadedKeys.count(key)) s.keepOriginal = true;
    it->second.template emplace<T>(std::forward<In>(value));
  }
  s.dirty = true;
}

template <typename T>
const T* Find(std::string_view key, const char* asked) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  const T* v = std::get_if<T>(&it->second);
  if (!v)
    Log::Warning("Setting \"" + std::string(key) + "\" holds " + TypeName(it->second) + ", read as " + asked +
                 ": the default is used");
  return v;
}

}  // namespace

void Settings::SetInt(std::string_view key, int32_t value) { Put<int32_t>(key, value); }
void Settings::SetFloat(std::string_view key, float value) { Put<float>(key, value); }
void Settings::SetString(std::string_view key, std::string_view value) { Put<std::string>(key, value); }

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* v = Find<int32_t>(key, "int");
  return v ? *v : defaultValue;
}
float Settings::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key, "float");
  return v ? *v : defaultValue;
}
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key, "string");
  return v ? *v : std::string(defaultValue);
}

bool Settings::HasKey(std::string_view key) {
  Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void Settings::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Settings::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

namespace {

void RetryLater(Store& s) { s.flushesUntilRetry = kRetryAfterFailureFlushes; }

// Takes in how the write of the snapshot last handed over went, once that is known (waiting
// for it when `wait`). A failed write gives the changes back as pending, to be tried again
// after the usual wait.
void Settle(Store& s, bool wait) {
  if (s.handed == 0) return;
  const std::optional<bool> ok =
      wait ? std::optional<bool>(SaveWriter::Wait(s.file, s.handed)) : SaveWriter::Outcome(s.file, s.handed);
  if (!ok) return;
  s.handed = 0;
  if (*ok) return;
  s.dirty = true;
  RetryLater(s);
}

// The file's new content, when the pending changes are to be written now.
std::optional<std::string> Snapshot(Store& s, bool force) {
  if (!s.writable) return std::nullopt;  // said once, at load
  if (force) s.flushesUntilRetry = 0;
  if (s.flushesUntilRetry > 0) {
    --s.flushesUntilRetry;
    return std::nullopt;
  }
  Json root = Json::object();
  for (const auto& [key, value] : s.values) root[key] = EncodeEntry(value);
  std::string text;
  try {
    text = root.dump(1, '\t');
  } catch (const Json::exception& e) {
    Log::Error(std::string("Saved settings could not be encoded (") + e.what() + "); nothing was written");
    RetryLater(s);
    return std::nullopt;
  }
  text.push_back('\n');
  if (s.keepOriginal) {
    SaveWriter::WaitFor(s.file);  // the copy is of the file as the writes so far left it
    if (!KeepOriginal(s)) {
      RetryLater(s);
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace

bool Settings::Flush(bool force) {
  Store& s = S();
  if (!s.loaded) return true;
  Settle(s, /*wait=*/true);
  if (!s.dirty) return true;
  std::optional<std::string> text = Snapshot(s, force);
  if (!text) return false;
  if (!WriteFileAtomic(s.file, *text)) {
    RetryLater(s);
    return false;
  }
  s.dirty = false;
  return true;
}

bool Settings::FlushInBackground() {
  Store& s = S();
  if (!s.loaded) return true;
  Settle(s, /*wait=*/false);
  if (!s.dirty) return true;
  std::optional<std::string> text = Snapshot(s, /*force=*/false);
  if (!text) return false;
  s.handed = SaveWriter::Submit(s.file, std::move(*text));
  s.dirty = false;
  return true;
}

void Settings::Reload() {
  // The next load reads the file, so whatever is on its way there lands first.
  if (S().loaded) SaveWriter::WaitFor(S().file);
  S() = Store{};
}

std::filesystem::path Settings::FilePath() { return DataFolder::Get() / kFileName; }

}  // namespace engine
