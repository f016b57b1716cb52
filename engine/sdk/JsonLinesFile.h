#pragma once
// An append-only file of JSON lines (the local analytics event file). Every line is
// written whole or not at all, a line torn by a crash or a full disk is cut off before the
// next one is added, and the file is rotated at a size so it cannot grow without bound.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

class JsonLinesFile {
 public:
  static constexpr uint64_t kDefaultMaxBytes = 4u << 20;

  // Appends `line` and a newline in one write. First cuts a torn last line (one that does
  // not end in a newline); then, when the line would take a non-empty file past `maxBytes`,
  // moves the file to PreviousFile (replacing the one there) and starts a new one. A short
  // or failed write is cut back to where the line began. Only regular files are written,
  // and opening never blocks. False (logged) when the line was not written.
  static bool Append(const std::filesystem::path& file, std::string_view line, uint64_t maxBytes = kDefaultMaxBytes);
  // Where the rotated lines go: <file>.1
  static std::filesystem::path PreviousFile(const std::filesystem::path& file);
};

}  // namespace engine
