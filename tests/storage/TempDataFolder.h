#pragma once
// A fresh data folder for one test: both save stores start empty and unloaded, and the folder
// is removed afterwards.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TandryPackages/Tech/BinaryPrefs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"

namespace storage_test {

inline std::filesystem::path MakeTempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "spindle-storage-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

inline void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class TempDataFolder {
 public:
  TempDataFolder() : m_Root(MakeTempFolder()), m_Path(m_Root / "data") {
    engine::DataFolder::Set(m_Path);
    Reset();
  }
  ~TempDataFolder() {
    Reset();
    engine::DataFolder::Set({});
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  // Both stores forget their memory, as a new run of the game would start.
  static void Reset() {
    engine::Settings::Reload();
    TandryPackages::Tech::BinaryPrefs::ResetForTests();
  }
  // The folder the stores use (created by the first use), and the one around it.
  const std::filesystem::path& Path() const { return m_Path; }
  const std::filesystem::path& Root() const { return m_Root; }
  std::filesystem::path File(const std::string& name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Root;
  std::filesystem::path m_Path;
};

}  // namespace storage_test
