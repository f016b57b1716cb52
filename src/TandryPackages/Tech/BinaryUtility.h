#pragma once
// The file side of the saved-record store: one file per key in the data folder, each holding
// one value with its type, written atomically.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "TandryPackages/Tech/BinaryValue.h"

namespace TandryPackages::Tech {

class BinaryUtility {
 public:
  static constexpr std::string_view c_EXTENSION = ".tandrysave";
  // The key is the file name, so it must be a plain one; longer keys could not be saved
  // (the temporary file beside the key's file must fit the file system's name limit too).
  static constexpr size_t c_MAX_KEY_BYTES = 236;

  // Not empty, not "." or "..", no '/', '\\' or NUL, short enough to be a file name.
  static bool IsPlainKey(std::string_view key);
  // The key made printable, for log lines.
  static std::string Describe(std::string_view key);

  // data folder / key.tandrysave
  static std::filesystem::path GetFilePathFromKey(std::string_view key);
  // The file name less its one trailing extension.
  static std::string GetKeyFromPath(const std::filesystem::path& path);

  // Writes the value to the key's file. False, with "Failed to serialize. Reason : ..." logged,
  // when the value could not be encoded or the file could not be written. `inBackground`
  // hands the file to the save writer thread instead (SaveWriter.h): a failed write is then
  // logged there, and the snapshot stays what BinaryProcessGet reads until a later save of
  // the key succeeds.
  static bool BinaryProcessSet(std::string_view key, const BinaryValue& value, bool inBackground = false);
  // The value in the key's file (or in the snapshot of it this run has handed over and that is
  // not known to be on disk yet); nothing when the file is missing or unreadable (logged).
  // A file whose content is not a value is moved aside so that it is neither lost nor
  // silently overwritten. One that cannot be read at all (denied, not a regular file, a link
  // to nothing) is left as it is, never opened when it is no regular file, and `cannotRead`
  // is set: its content is unknown, so nothing may replace it.
  static std::optional<BinaryValue> BinaryProcessGet(std::string_view key, bool* cannotRead = nullptr);
};

}  // namespace TandryPackages::Tech
