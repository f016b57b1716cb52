#pragma once
// Whole-file reads and crash-safe whole-file writes for save data. A write goes to a
// temporary file in the same folder and is renamed over the target only once its bytes
// are on disk, so a crash or a kill at any moment leaves either the old file or the new
// one, never a torn mix. Only regular files are read or replaced: a fifo, a device or a
// folder in a save's place is reported, never opened for reading or written over. A save
// that is a symbolic link is read and written through the link, which stays as it is.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` (or the file a link at `path` points to) with `bytes`. On failure logs an
// error, leaves the old file as it was and returns false. The folder must exist.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

struct FileRead {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  std::string bytes;   // the whole file, when read
  std::string reason;  // why it could not be read, when unreadable
};
// Nothing is logged: the caller knows what the file means. Missing is only "no such entry";
// a link to nothing, a folder, a fifo or a failed open or read is unreadable.
FileRead ReadRegularFile(const std::filesystem::path& path);

// The whole file, or nothing when it is missing (silently) or cannot be read (logged).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Renames an unreadable file to "<name>.corrupt-<N>" (first free N, from 1) so that it is
// kept for inspection instead of being overwritten. Logs an error naming the new place and
// returns it; nothing when the rename failed (also logged).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
// Keeps the file's present content as "<name>.corrupt-<N>" as well, but leaves the file in
// place, for a file that is about to be overwritten. Logged like MoveAside.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path);

// Removes, from `folder` only, the temporaries that WriteFileAtomic left behind when it was
// killed mid-save, for the targets `isOwnTarget` accepts (by file name). Each is logged.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view targetName)>& isOwnTarget);

// The path with every symbolic link along its last component followed; the path itself
// when it is no link. Links that cannot be read, or too many, leave the last one reached.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

}  // namespace engine
