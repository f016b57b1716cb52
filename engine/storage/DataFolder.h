#pragma once
// The folder where saves live. Chosen once at start (--data-dir) or left to the user's
// data folder; created the first time it is asked for.
#include <filesystem>

namespace engine {

class DataFolder {
 public:
  // An empty path goes back to the default folder. Relative paths are made absolute now,
  // so a later change of working folder does not move the saves.
  static void Set(const std::filesystem::path& path);
  // $XDG_DATA_HOME/spindle, else ~/.local/share/spindle, unless Set chose another. The folder
  // exists when this returns, unless it could not be created (logged once).
  static const std::filesystem::path& Get();
  // The default folder as the environment gives it now.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
