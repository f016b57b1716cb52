#include "TandryPackages/Tech/BinaryUtility.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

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

bool JsonCanHold(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

std::string FromHex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2) throw UnreadableFile("odd length of hex text");
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) throw UnreadableFile("bad hex text");
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

// JSON has no NaN or infinities; they are kept as words so they come back as they went.
template <typename F>
Json EncodeReal(F f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

template <typename F>
F DecodeReal(const Json& j) {
  if (j.is_number()) {
    double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) throw UnreadableFile("number out of range");
    return static_cast<F>(d);
  }
  if (j == "nan") return std::numeric_limits<F>::quiet_NaN();
  if (j == "inf") return std::numeric_limits<F>::infinity();
  if (j == "-inf") return -std::numeric_limits<F>::infinity();
  throw UnreadableFile("value is not a number");
}

int32_t DecodeInt(const Json& j) {
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return static_cast<int32_t>(j.get<uint64_t>());
  } else if (j.is_number_integer()) {
    int64_t i = j.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(i);
  }
  throw UnreadableFile("value is not a 32-bit integer");
}

Json Encode(const BinaryValue& value) {
  Json e = Json::object();
  std::visit(
      [&e](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          e["type"] = "string";
          if (JsonCanHold(v))
            e["value"] = v;
          else
            e["hex"] = ToHex(v);  // not UTF-8: JSON text cannot hold it, its bytes can
        } else if constexpr (std::is_same_v<V, int32_t>) {
          e["type"] = "int";
          e["value"] = v;
        } else if constexpr (std::is_same_v<V, bool>) {
          e["type"] = "bool";
          e["value"] = v;
        } else if constexpr (std::is_same_v<V, float>) {
          e["type"] = "float";
          e["value"] = EncodeReal(v);
        } else if constexpr (std::is_same_v<V, double>) {
          e["type"] = "double";
          e["value"] = EncodeReal(v);
        } else {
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
  if (type == "float") return DecodeReal<float>(Field(e, "value"));
  if (type == "double") return DecodeReal<double>(Field(e, "value"));
  if (type == "empty") return RecordPtr{};
  if (type == "record") {
    const Json& name = Field(e, "record");
    if (!name.is_string()) throw UnreadableFile("\"record\" is not text");
    const Json& fields = Field(e, "value");
    RecordPtr record = BinaryRecordTypes::Create(name.get_ref<const std::string&>());
    if (!record)
      throw UnknownRecordType("record type \"" + name.get<std::string>() +
                              "\" is not registered; the file is left as it is");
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

bool BinaryUtility::IsPlainKey(std::string_view key) {
  if (key.empty() || key.size() > c_MAX_KEY_BYTES || key == "." || key == "..") return false;
  // With no separator the key is a single path component, so ".." can only be the whole key.
  return key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string BinaryUtility::Describe(std::string_view key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < key.size() && i < 80; ++i) {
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
  if (name.size() >= c_EXTENSION.size() && name.compare(name.size() - c_EXTENSION.size(), c_EXTENSION.size(), c_EXTENSION) == 0)
    name.resize(name.size() - c_EXTENSION.size());
  return name;
}

bool BinaryUtility::BinaryProcessSet(std::string_view key, const BinaryValue& value) {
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
  if (!engine::WriteFileAtomic(GetFilePathFromKey(key), text)) {
    Log::Error("Failed to serialize. Reason : " + Describe(key) + ": the file could not be written");
    return false;
  }
  return true;
}

std::optional<BinaryValue> BinaryUtility::BinaryProcessGet(std::string_view key) {
  const std::filesystem::path path = GetFilePathFromKey(key);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    Log::Error("You're trying to load data from a not exiting file");
    return std::nullopt;
  }
  try {
    std::optional<std::string> bytes = engine::ReadFile(path);
    if (!bytes) throw UnreadableFile("the file cannot be opened");
    return Decode(*bytes);
  } catch (const UnknownRecordType& ex) {
    Log::Error(std::string("Failed to deserialize. Reason : ") + path.string() + ": " + ex.what());
  } catch (const std::exception& ex) {
    Log::Error(std::string("Failed to deserialize. Reason : ") + path.string() + ": " + ex.what());
    engine::MoveAside(path);
  }
  return std::nullopt;
}

}  // namespace TandryPackages::Tech
