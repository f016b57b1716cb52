#pragma once
// Read-only game data under assets/, found by folder and name.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  // The assets folder: SPINDLE_ASSETS in the environment, else the one the build knows.
  static const std::filesystem::path& Root();
  static void SetRoot(const std::filesystem::path& root);
  // Text of assets/<relative>; nothing (and a logged error) when missing. A path that
  // would leave the assets folder is refused.
  static std::optional<std::string> LoadText(const std::string& relative);
  // Files of assets/<folder> with the given extension, sorted by name.
  static std::vector<std::filesystem::path> List(const std::string& folder, const std::string& extension);
  static std::optional<std::filesystem::path> Resolve(const std::string& relative);
};

}  // namespace engine
