/*
 * Turns the fields of one JSON object into checked C++ values. The typed getters look a field up
 * with Find, test its JSON type before converting it, then test its range or content; a refusal
 * goes through Fail, which logs it and clears m_Ok for good, and the getter answers its fallback
 * or an empty value. ResourceName and HtmlColor build on Text and add their own check. The reader
 * keeps a reference to the object, not a copy, so the JSON must outlive it.
 */
#include "engine/storage/DataReader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"

namespace engine {

DataReader::DataReader(std::string where, const nlohmann::json& object) : m_Where(std::move(where)), m_Object(object) {
  // Logged once here; afterwards Find answers null and Require stays quiet, so a wrong object does
  // not also produce a line for each field.
  if (!m_Object.is_object()) Fail(nullptr, "is not an object with named fields");
}

void DataReader::Fail(const char* field, const std::string& reason) {
  m_Ok = false;
  Log::Error(m_Where + (field ? std::string(": field \"") + field + "\" " : std::string(" ")) + reason);
}

const nlohmann::json* DataReader::Find(const char* field) const {
  if (!m_Object.is_object()) return nullptr;
  auto it = m_Object.find(field);
  return it == m_Object.end() ? nullptr : &*it;
}

bool DataReader::Has(const char* field) const { return Find(field) != nullptr; }

void DataReader::Require(const char* field) {
  if (m_Object.is_object() && !Has(field)) Fail(field, "is missing");
}

int32_t DataReader::Int(const char* field, int32_t fallback, int64_t min, int64_t max) {
  const nlohmann::json* j = Find(field);
  if (!j) return fallback;
  if (!j->is_number_integer()) {
    Fail(field, "is not a whole number");
    return fallback;
  }
  // Unsigned values above the signed range read as out of range, not wrapped.
  const bool tooBig = j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  const int64_t v = tooBig ? INT64_MAX : j->get<int64_t>();
  if (tooBig || v < min || v > max) {
    Fail(field, "is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    return fallback;
  }
  // The cast is exact only while min and max stay within the 32-bit range, as the defaults do. The
  // fallback itself is never checked against them.
  return static_cast<int32_t>(v);
}

double DataReader::Number(const char* field, double fallback, double min, double max) {
  const nlohmann::json* j = Find(field);
  if (!j) return fallback;
  if (!j->is_number()) {
    Fail(field, "is not a number");
    return fallback;
  }
  const double v = j->get<double>();
  // NaN compares false with both bounds, so it needs the separate finite test.
  if (!std::isfinite(v) || v < min || v > max) {
    Fail(field, "is out of range");
    return fallback;
  }
  return v;
}

float DataReader::Float(const char* field, float fallback, float min, float max) {
  // The bounds are tested as doubles before narrowing: with the default limits 1e39 is refused
  // rather than converted to a float that cannot hold it.
  return static_cast<float>(Number(field, fallback, min, max));
}

bool DataReader::Bool(const char* field, bool fallback) {
  const nlohmann::json* j = Find(field);
  if (!j) return fallback;
  if (!j->is_boolean()) {
    Fail(field, "is not true or false");
    return fallback;
  }
  return j->get<bool>();
}

std::string DataReader::Text(const char* field, const std::string& fallback, size_t maxBytes) {
  const nlohmann::json* j = Find(field);
  if (!j) return fallback;
  if (!j->is_string()) {
    Fail(field, "is not text");
    return fallback;
  }
  const std::string& s = j->get_ref<const std::string&>();
  if (s.size() > maxBytes) {
    Fail(field, "is longer than " + std::to_string(maxBytes) + " bytes");
    return fallback;
  }
  // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and count as
  // control characters. The limit above is likewise in bytes: "é" takes two.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) {
      Fail(field, "holds a control character");
      return fallback;
    }
  return s;
}

std::string DataReader::ResourceName(const char* field) {
  const bool had = Has(field);
  // The empty fallback makes a value Text has refused leave at the next line, so it is not
  // reported twice.
  std::string s = Text(field, "", 128);
  if (!had || s.empty()) return s;
  bool bad = s.front() == '/' || s.find('\\') != std::string::npos || s.find(':') != std::string::npos;
  // Checks each part between slashes. The test is <= so that an empty last part is seen too: for
  // "a/" the second round starts at 2, the size, finds "" and refuses the name. "a//b" fails on
  // its middle part.
  for (size_t start = 0; !bad && start <= s.size();) {
    const size_t slash = s.find('/', start);
    const std::string part = s.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") bad = true;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (bad) {
    Fail(field, "is not a plain resource name: \"" + s + "\"");
    return {};
  }
  return s;
}

std::string DataReader::HtmlColor(const char* field) {
  const bool had = Has(field);
  std::string s = Text(field, "", 32);
  if (!had || s.empty()) return s;
  Color c;
  if (!Color::TryParseHtml(s, c)) {
    Fail(field, "is not an HTML colour: \"" + s + "\"");
    return {};
  }
  return s;
}

std::vector<int32_t> DataReader::IntArray(const char* field, size_t maxCount) {
  std::vector<int32_t> out;
  const nlohmann::json* j = Find(field);
  if (!j) return out;
  if (!j->is_array() || j->size() > maxCount) {
    Fail(field, "is not a list of at most " + std::to_string(maxCount) + " whole numbers");
    return out;
  }
  for (const auto& e : *j) {
    // The unsigned test comes first, so a huge unsigned value is refused before the signed reads
    // could wrap it into range.
    if (!e.is_number_integer() || (e.is_number_unsigned() && e.get<uint64_t>() > INT32_MAX) ||
        e.get<int64_t>() < INT32_MIN || e.get<int64_t>() > INT32_MAX) {
      Fail(field, "holds an element that is not a 32-bit whole number");
      // All or nothing: [1, 2, "x"] gives an empty list, not the first two numbers.
      return {};
    }
    out.push_back(static_cast<int32_t>(e.get<int64_t>()));
  }
  return out;
}

std::optional<nlohmann::json> DataReader::ReadDataFile(const std::string& relative) {
  const auto text = Resources::LoadText(relative);
  if (!text) return std::nullopt;
  // The false turns exceptions off; a syntax error then comes back as a discarded value, which the
  // next test catches.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("assets/" + relative + " is not a JSON object; its definitions are not loaded");
    return std::nullopt;
  }
  return j;
}

void DataReader::FailList(const std::string& where, const char* field) {
  // Static, so no reader is marked as failed; the log line is the only sign the caller gets.
  Log::Error(where + ": field \"" + field + "\" is not a list; its definitions are not loaded");
}

}  // namespace engine
