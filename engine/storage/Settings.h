#pragma once
// The engine's store of saved settings: small typed values by key, kept in memory and written
// to one file ("settings.json" in the data folder). Writes only mark the store dirty; the game
// loop calls FlushInBackground() at the end of every frame, so a value set during a frame is
// on its way to the disk when the frame ends (written by the save writer thread a moment
// later, see SaveWriter.h), and a frame that changed nothing costs nothing. At quit it calls
// Flush(), which returns once the file is on disk. A settings.json that is a link is read and
// written through the link.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // A key that is missing, or holds another type, answers the default.
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when something changed since the last write. False when a write failed;
  // the changes then stay pending and are tried again a little later. Also false, for the
  // whole run, when the file was there but could not be read: it is never replaced then.
  // An entry that the file held as another type than the game now writes is not lost
  // silently: the file as it was is kept beside it ("settings.json.corrupt-N") first.
  // `force` tries at once even right after a failed write (the last flush at quit).
  // Returns once the file is written, the writes handed over before included.
  static bool Flush(bool force = false);
  // As Flush, but the file is written by the save writer thread and this returns at once. A
  // write that fails there is logged, and the next call (or Flush) finds it: the changes are
  // pending again and are tried again a little later, as after a failed Flush. False when
  // nothing could be handed over (the file unwritable, or waiting to try again).
  static bool FlushInBackground();
  // Forgets everything in memory, pending changes included (a write already handed over
  // still lands first); the next access reads the file of the current data folder again.
  static void Reload();

  static std::filesystem::path FilePath();
};

}  // namespace engine
