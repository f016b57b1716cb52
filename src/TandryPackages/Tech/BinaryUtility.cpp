#include "TandryPackages/Tech/BinaryUtility.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/SaveWriter.h"

namespace TandryPackages::Tech {
namespace {

using Json = nlohmann::json;
using engine::Log;

// The file holds no value this store can read: keep it aside.
struct UnreadableFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A well-formed record of a type this build does not know (not registered yet): the file is
// fine, so it stays where it is.
struct UnknownRecordType : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string FromHex(const std::string& hex) {
  auto bytes = engine::json_values::FromHex(hex);
  if (!bytes) throw UnreadableFile("bad hex text");
  return std::move(*bytes);
}

template <typename F>
F DecodeReal(const Json& j) {
  auto v = engine::json_values::DecodeReal<F>(j);
  if (!v) throw UnreadableFile("value is not a number in range");
  return *v;
}

int32_t DecodeInt(const Json& j) {
  auto v = engine::json_values::DecodeInt32(j);
  if (!v) throw UnreadableFile("value is not a 32-bit integer");
  return *v;
}

Json Encode(const BinaryValue& value) {
  Json e = Json::object();
  std::visit(
      [&e](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // Types are compared exactly, so each plain type gets its own tag; the last branch is left
        // for record pointers.
        if constexpr (std::is_same_v<V, std::string>) {
          e["type"] = "string";
          if (engine::json_values::CanHold(v))
            e["value"] = v;
          else
            e["hex"] = engine::json_values::ToHex(v);  // not UTF-8: JSON text cannot hold it, its bytes can
        } else if constexpr (std::is_same_v<V, int32_t>) {
          e["type"] = "int";
          e["value"] = v;
        } else if constexpr (std::is_same_v<V, bool>) {
          e["type"] = "bool";
          e["value"] = v;
        } else if constexpr (std::is_same_v<V, float>) {
          e["type"] = "float";
          e["value"] = engine::json_values::EncodeReal(v);
        } else if constexpr (std::is_same_v<V, double>) {
          e["type"] = "double";
          e["value"] = engine::json_values::EncodeReal(v);
        } else {
          // A null record pointer has no name or fields to ask for, so it gets a tag of its own.
          if (!v) {
            e["type"] = "empty";
          } else {
            e["type"] = "record";
            e["record"] = v->TypeName();
            e["value"] = v->ToJson();
          }
        }
      },
      value);
  return e;
}

// Throws when the field is absent, so Decode can use the result without a check of its own. The
// reference points into e.
const Json& Field(const Json& e, const char* name) {
  auto it = e.find(name);
  if (it == e.end()) throw UnreadableFile(std::string("no \"") + name + "\" field");
  return *it;
}

BinaryValue Decode(const std::string& bytes) {
  Json e = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (e.is_discarded()) throw UnreadableFile("not valid JSON");
  if (!e.is_object()) throw UnreadableFile("not a JSON object");
  const Json& typeField = Field(e, "type");
  if (!typeField.is_string()) throw UnreadableFile("\"type\" is not text");
  const std::string& type = typeField.get_ref<const std::string&>();
  if (type == "string") {
    // Encode writes either hex or value, so the presence of hex decides how the text is read back.
    if (e.contains("hex")) {
      if (!e["hex"].is_string()) throw UnreadableFile("\"hex\" is not text");
      return FromHex(e["hex"].get<std::string>());
    }
    const Json& v = Field(e, "value");
    if (!v.is_string()) throw UnreadableFile("value is not text");
    return v.get<std::string>();
  }
  if (type == "int") return DecodeInt(Field(e, "value"));
  if (type == "bool") {
    const Json& v = Field(e, "value");
    if (!v.is_boolean()) throw UnreadableFile("value is not true or false");
    return v.get<bool>();
  }
  // Float and double have separate tags because the getters accept only the type that was stored.
  if (type == "float") return DecodeReal<float>(Field(e, "value"));
  if (type == "double") return DecodeReal<double>(Field(e, "value"));
  if (type == "empty") return RecordPtr{};
  if (type == "record") {
    const Json& name = Field(e, "record");
    if (!name.is_string()) throw UnreadableFile("\"record\" is not text");
    const Json& fields = Field(e, "value");
    // Built by name as a default record and then filled by FromJson; a name without a factory
    // gives null.
    RecordPtr record = BinaryRecordTypes::Create(name.get_ref<const std::string&>());
    if (!record)
      throw UnknownRecordType("record type \"" + name.get<std::string>() +
                              "\" is not registered; the file is left as it is");
    // A standard exception thrown by the record becomes UnreadableFile, with the record's name
    // added to the reason.
    try {
      record->FromJson(fields);
    } catch (const std::exception& ex) {
      throw UnreadableFile("record \"" + name.get<std::string>() + "\" does not read back: " + ex.what());
    }
    return record;
  }
  throw UnreadableFile("unknown type \"" + type + "\"");
}

}  // namespace

// Accepts only keys that can stand as one file name: not empty, not over the length limit, not a
// dot name, and without a slash, backslash or zero byte.
bool BinaryUtility::IsPlainKey(std::string_view key) {
  if (key.empty() || key.size() > c_MAX_KEY_BYTES || key == "." || key == "..") return false;
  // With no separator the key is a single path component, so ".." can only be the whole key.
  return key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string BinaryUtility::Describe(std::string_view key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < key.size() && i < 80; ++i) {
    // Unsigned, so bytes from 0x80 up are not negative and pass through unchanged, while a
    // newline, 0x0a, is written as \x0a: 0x0a >> 4 is 0, and 0x0a & 15 is 10, the digit a.
    unsigned char c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  if (key.size() > 80) out += "...";
  out += "\"";
  return out;
}

std::filesystem::path BinaryUtility::GetFilePathFromKey(std::string_view key) {
  std::string name(key);
  name += c_EXTENSION;
  return engine::DataFolder::Get() / name;
}

std::string BinaryUtility::GetKeyFromPath(const std::filesystem::path& path) {
  // Only the file name, and only its last extension: a folder or a key that happens to
  // contain the extension elsewhere must still give back the key it was saved under.
  std::string name = path.filename().string();
  // A name that is only the extension gives an empty key, which IsPlainKey rejects.
  if (name.size() >= c_EXTENSION.size() &&
      name.compare(name.size() - c_EXTENSION.size(), c_EXTENSION.size(), c_EXTENSION) == 0)
    name.resize(name.size() - c_EXTENSION.size());
  return name;
}

bool BinaryUtility::BinaryProcessSet(std::string_view key, const BinaryValue& value, bool inBackground) {
  std::string text;
  try {
    text = Encode(value).dump();
  } catch (const std::exception& ex) {
    Log::Error(std::string("Failed to serialize. Reason : ") + Describe(key) + ": " + ex.what());
    return false;
  } catch (...) {
    Log::Error("Failed to serialize. Reason : " + Describe(key) + ": unknown failure");
    return false;
  }
  text.push_back('\n');
  const std::filesystem::path path = GetFilePathFromKey(key);
  // Records are saved again whenever they might have changed, often as they were: a file that
  // already holds these bytes, or is about to, is left alone rather than replaced and synced
  // to the disk again.
  if (const auto unwritten = engine::SaveWriter::NotYetOnDisk(path); unwritten && unwritten->pending) {
    if (unwritten->bytes == text) return true;
  } else if (const engine::FileRead held = engine::ReadRegularFile(path);
             held.outcome == engine::FileRead::Outcome::Read && held.bytes == text) {
    // The snapshot of a failed save, if any, is older than what the file holds now.
    if (unwritten) engine::SaveWriter::Forget(path);
    return true;
  }
  std::string failed = "Failed to serialize. Reason : " + Describe(key) + ": the file could not be written";
  if (inBackground) {
    engine::SaveWriter::Submit(path, std::move(text), std::move(failed));
    return true;
  }
  if (!engine::SaveWriter::WriteNow(path, text)) {
    Log::Error(failed);
    return false;
  }
  return true;
}

std::optional<BinaryValue> BinaryUtility::BinaryProcessGet(std::string_view key, bool* cannotRead) {
  const std::filesystem::path path = GetFilePathFromKey(key);
  if (const auto unwritten = engine::SaveWriter::NotYetOnDisk(path)) {
    // This run's own snapshot, not on disk yet (or its write failed and is to be tried again).
    try {
      return Decode(unwritten->bytes);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Failed to deserialize. Reason : ") + path.string() +
                 " (as saved by this run): " + ex.what());
      return std::nullopt;
    }
  }
  engine::FileRead read = engine::ReadRegularFile(path);
  if (read.outcome == engine::FileRead::Outcome::Missing) {
    Log::Error("You're trying to load data from a not exiting file");
    return std::nullopt;
  }
  if (read.outcome == engine::FileRead::Outcome::Unreadable) {
    Log::Error("Failed to deserialize. Reason : " + path.string() + " cannot be read (" + read.reason +
               "); it is left as it is");
    if (cannotRead) *cannotRead = true;
    return std::nullopt;
  }
  try {
    return Decode(read.bytes);
  } catch (const UnknownRecordType& ex) {
    Log::Error(std::string("Failed to deserialize. Reason : ") + path.string() + ": " + ex.what());
  } catch (const std::exception& ex) {
    Log::Error(std::string("Failed to deserialize. Reason : ") + path.string() + ": " + ex.what());
    engine::MoveAside(path);
  }
  return std::nullopt;
}

}  // namespace TandryPackages::Tech
