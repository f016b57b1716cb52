#pragma once
// Whole-file reads and crash-safe whole-file writes for save data. A write goes to a
// temporary file in the same folder and is renamed over the target only once its bytes
// are on disk, so a crash or a kill at any moment leaves either the old file or the new
// one, never a torn mix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `bytes`. On failure logs an error, leaves the old file as it was
// and returns false. The folder must exist.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing when it is missing (silently) or cannot be read (logged).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Renames an unreadable file to "<name>.corrupt-<N>" (first free N, from 1) so that it is
// kept for inspection instead of being overwritten. Logs an error naming the new place and
// returns it; nothing when the rename failed (also logged).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace engine
