#pragma once
// The saved-record store: values and whole records by string key, one file per key in the
// data folder. Writes change only the in-memory table; the table goes to disk in ForceSave,
// which the application runs when it loses focus (OnFocusChanged) and at normal quit, and in
// SaveInBackground when a scene unloads (OnSceneUnloading). After a save the table is dropped
// and the next access reads every file again; a file whose save is still on its way, or
// failed and waits to be tried again, is read from the snapshot handed over (SaveWriter.h).
// When a key file is there but cannot be read (denied, not a regular file), nothing on disk
// is changed for the rest of the run: no save, no deletion. Its content is unknown, and the
// other records may only make sense together with it. The game runs on the table in memory.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "TandryPackages/Tech/BinaryPrefsTable.h"
#include "TandryPackages/Tech/BinaryRecord.h"

namespace TandryPackages::Tech {

class BinaryPrefs {
 public:
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetBool(std::string_view key, bool value);
  static void SetFloat(std::string_view key, float value);
  static void SetDouble(std::string_view key, double value);

  // A missing key answers the default quietly; a key holding another type (or the empty
  // value) logs the type mismatch and answers the default.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static double GetDouble(std::string_view key, double defaultValue = 0.0);

  // The table keeps the record object itself (shared with the caller); it is encoded at the
  // next save. A T that is not a registered ISerializableRecord is refused with an error.
  template <typename T>
  static void SetClass(std::string_view key, std::shared_ptr<T> value);
  // The stored record when it is a T (or derives from one); nullptr otherwise. The default is
  // not used: "nothing" is the answer for a missing or mismatched key.
  template <typename T>
  static std::shared_ptr<T> GetClass(std::string_view key, std::shared_ptr<T> defaultValue = nullptr);

  // Makes records of type T readable from disk. Call before the first access of the store.
  template <typename T>
  static void RegisterRecordType();

  // hardCheck: whether the key's file is on disk; otherwise whether the key is in the table.
  static bool HasKey(std::string_view key, bool hardCheck);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every entry of the table in table order, then drops the table. On the first
  // entry that cannot be written: logged, false returned, the table kept as it is. Also false,
  // with nothing written, while a key file that could not be read keeps the files untouchable.
  static bool ForceSave();
  // As ForceSave, but the files are written by the save writer thread. A write that fails
  // there is logged ("Failed to serialize. Reason : ..."); its snapshot is what the table is
  // read from until the next save writes it again. False only for what fails at once (a
  // value that cannot be encoded, or untouchable files): the table is then kept.
  static bool SaveInBackground();
  // Writes one key's value from the table to its file now, for a value that must survive a
  // crash (a balance, an ownership). False when the key is not in the table, the file could
  // not be written, or the files are left untouched this run. The table stays loaded.
  static bool SaveKey(std::string_view key);
  static void OnFocusChanged(bool hasFocus);
  // A scene change: SaveInBackground, when the table is loaded and holds an entry.
  static void OnSceneUnloading();

  // The table, read from the key files when absent.
  static const BinaryPrefsTable& DataToSave();
  // Forgets the table without saving it.
  static void ResetForTests();

 private:
  static BinaryPrefsTable& Table();
  static bool Save(bool inBackground);
  static bool AcceptKey(std::string_view key, const char* operation);
  static const BinaryValue* Find(std::string_view key);
  static void Put(std::string_view key, BinaryValue value);
  static void PutRecord(std::string_view key, RecordPtr value);
  static void RefuseNotSerializable();
  static void ReportMismatch();

  static std::optional<BinaryPrefsTable> s_DataToSave;
  // A key file could not be read when the table was loaded: the files stay as they are.
  static bool s_FilesUntouchable;
};

template <typename T>
void BinaryPrefs::SetClass(std::string_view key, std::shared_ptr<T> value) {
  if constexpr (std::is_base_of_v<ISerializableRecord, T>) {
    // The dynamic type decides: a registered base does not vouch for an unregistered derived
    // type, which would come back from disk as the base and lose its own fields.
    if (value && !BinaryRecordTypes::IsRegistered(typeid(*value))) {
      RefuseNotSerializable();
      return;
    }
    PutRecord(key, std::static_pointer_cast<ISerializableRecord>(std::move(value)));
  } else {
    (void)key;
    (void)value;
    RefuseNotSerializable();
  }
}

template <typename T>
std::shared_ptr<T> BinaryPrefs::GetClass(std::string_view key, [[maybe_unused]] std::shared_ptr<T> defaultValue) {
  const BinaryValue* stored = Find(key);
  if (!stored) return nullptr;
  if constexpr (std::is_base_of_v<ISerializableRecord, T>) {
    if (const RecordPtr* record = std::get_if<RecordPtr>(stored); record && *record)
      if (std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(*record)) return typed;
  }
  ReportMismatch();
  return nullptr;
}

template <typename T>
void BinaryPrefs::RegisterRecordType() {
  static_assert(std::is_base_of_v<ISerializableRecord, T>, "a saved record derives from ISerializableRecord");
  static_assert(std::is_default_constructible_v<T>, "a saved record is rebuilt from a default one");
  BinaryRecordTypes::Register(typeid(T), T().TypeName(), []() -> RecordPtr { return std::make_shared<T>(); });
}

}  // namespace TandryPackages::Tech
