#pragma once
// Read-only game data, found by folder and name under two roots: the assets folder of the
// source tree (hand-made data) and the generated assets of the build folder (pictures the
// build renders, such as the target silhouettes). The build never writes into the source tree.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  // The source assets folder: SPINDLE_ASSETS in the environment, else the one the build knows.
  static const std::filesystem::path& Root();
  static void SetRoot(const std::filesystem::path& root);
  // The generated assets folder: SPINDLE_GENERATED_ASSETS in the environment, else the build's.
  static const std::filesystem::path& GeneratedRoot();
  static void SetGeneratedRoot(const std::filesystem::path& root);
  // Text of <root>/<relative>; nothing (and a logged error) when missing. A path that
  // would leave the roots is refused.
  static std::optional<std::string> LoadText(const std::string& relative);
  // Files of <root>/<folder> with the given extension from both roots, sorted by file name.
  // A name present in both is taken from the source assets.
  static std::vector<std::filesystem::path> List(const std::string& folder, const std::string& extension);
  // The file under the first root that has it; under the source root when neither has it.
  static std::optional<std::filesystem::path> Resolve(const std::string& relative);
};

}  // namespace engine
