#pragma once
// Typed, checked reads of one JSON object from a data file or a remote record. Every problem
// is logged with where the object came from and the field's name, and marks the reader as
// failed so that the caller can set the whole object aside or keep the defaults of the
// fields that failed. An absent field answers its default quietly unless it is required.
// Nothing here throws: a bad data file never stops the game.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DataReader {
 public:
  // `where` names the object in log lines, for example "assets/GameData/Skins.json: skins[2]".
  DataReader(std::string where, const nlohmann::json& object);

  bool Has(const char* field) const;
  void Require(const char* field);
  int32_t Int(const char* field, int32_t fallback, int64_t min = std::numeric_limits<int32_t>::min(),
              int64_t max = std::numeric_limits<int32_t>::max());
  // Finite numbers only.
  double Number(const char* field, double fallback, double min = std::numeric_limits<double>::lowest(),
                double max = std::numeric_limits<double>::max());
  float Float(const char* field, float fallback, float min = std::numeric_limits<float>::lowest(),
              float max = std::numeric_limits<float>::max());
  bool Bool(const char* field, bool fallback);
  std::string Text(const char* field, const std::string& fallback, size_t maxBytes = 256);
  // A resource name: relative, no "..", no backslash, no leading '/', printable.
  std::string ResourceName(const char* field);
  // A colour in HTML form ("#RRGGBB", "#RRGGBBAA" or a colour name); checked, kept as text.
  std::string HtmlColor(const char* field);
  std::vector<int32_t> IntArray(const char* field, size_t maxCount = 256);
  // Reports a problem of the object as a whole or of a field the caller checks itself.
  void Fail(const char* field, const std::string& reason);

  bool Ok() const { return m_Ok; }
  const std::string& Where() const { return m_Where; }

  // The JSON object of assets/<relative>; nothing (logged with the file's name) when the
  // file is missing, is not JSON or is not an object.
  static std::optional<nlohmann::json> ReadDataFile(const std::string& relative);
  // Calls each(reader, element) for every element of the list `field` of `object`, the
  // reader named "<where>: <field>[i]". A missing field is quiet; one that is not a list
  // is logged and gives nothing.
  template <typename F>
  static void ForEach(const std::string& where, const nlohmann::json& object, const char* field, F&& each) {
    const auto it = object.is_object() ? object.find(field) : object.end();
    if (it == object.end()) return;
    if (!it->is_array()) {
      FailList(where, field);
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      DataReader r(where + ": " + field + "[" + std::to_string(i) + "]", (*it)[i]);
      each(r, (*it)[i]);
    }
  }

 private:
  const nlohmann::json* Find(const char* field) const;
  static void FailList(const std::string& where, const char* field);

  std::string m_Where;
  const nlohmann::json& m_Object;
  bool m_Ok = true;
};

}  // namespace engine
