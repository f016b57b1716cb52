#include "TandryPackages/Tech/BinaryPrefs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "TandryPackages/Tech/BinaryUtility.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SaveWriter.h"

namespace TandryPackages::Tech {
namespace {

using engine::Log;

bool IsKeyFileName(const std::string& name) {
  const auto ext = BinaryUtility::c_EXTENSION;
  return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// A temporary of a key file's save: ".<key>.tandrysave.XXXXXX".
bool IsOwnTemporary(std::string_view target) {
  const auto ext = BinaryUtility::c_EXTENSION;
  return target.size() > ext.size() && target.substr(target.size() - ext.size()) == ext &&
         BinaryUtility::IsPlainKey(target.substr(0, target.size() - ext.size()));
}

// Every key file of the data folder (whatever its kind: the read tells a file it cannot read),
// in name order so that loading (and the table order it gives) is the same on every file system.
std::vector<std::filesystem::path> ListKeyFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path& folder = engine::DataFolder::Get();
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) {
    Log::Error("Saved records could not be listed in " + folder.string() + " (" + ec.message() + ")");
    return files;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      Log::Error("Saved records could not all be listed in " + folder.string() + " (" + ec.message() + ")");
      break;
    }
    if (IsKeyFileName(it->path().filename().string())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The key files with a snapshot handed to the save writer that is not known to be on disk.
std::vector<std::filesystem::path> KeyFilesNotYetOnDisk() {
  std::vector<std::filesystem::path> files = engine::SaveWriter::NotYetOnDiskIn(engine::DataFolder::Get());
  std::erase_if(files, [](const std::filesystem::path& f) { return !IsKeyFileName(f.filename().string()); });
  return files;
}

}  // namespace

// No value means not loaded yet, which is different from a loaded table with no entries.
std::optional<BinaryPrefsTable> BinaryPrefs::s_DataToSave;
bool BinaryPrefs::s_FilesUntouchable = false;

BinaryPrefsTable& BinaryPrefs::Table() {
  if (!s_DataToSave) {
    // Saves of this run that are not on disk yet are read from their snapshots, so they are
    // listed first: one that lands meanwhile is then on disk when the folder is listed.
    std::vector<std::filesystem::path> files = KeyFilesNotYetOnDisk();
    // Only this process writes here: with none of its saves on the way, a temporary is stale.
    if (files.empty()) engine::RemoveStaleTemporaries(engine::DataFolder::Get(), IsOwnTemporary);
    for (auto& file : ListKeyFiles()) files.push_back(std::move(file));
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    BinaryPrefsTable table;
    bool cannotRead = false;
    for (const auto& file : files) {
      std::string key = BinaryUtility::GetKeyFromPath(file);
      if (!BinaryUtility::IsPlainKey(key)) {
        // Not written by this store (a file named only ".tandrysave", or a name too long).
        Log::Warning("Ignoring " + file.string() + ": its name is not a saved-record key");
        continue;
      }
      if (std::optional<BinaryValue> value = BinaryUtility::BinaryProcessGet(key, &cannotRead))
        table.AddKey(key, std::move(*value));
    }
    s_FilesUntouchable = cannotRead;
    if (cannotRead)
      Log::Error("Saved records in " + engine::DataFolder::Get().string() +
                 " cannot all be read; the files are left as they are and nothing is saved until the game is "
                 "restarted");
    s_DataToSave = std::move(table);
  }
  return *s_DataToSave;
}

const BinaryPrefsTable& BinaryPrefs::DataToSave() { return Table(); }

void BinaryPrefs::ResetForTests() {
  // As a new run starts: what is on its way lands, and nothing this run saved is read back
  // from memory.
  for (const auto& file : KeyFilesNotYetOnDisk()) engine::SaveWriter::Forget(file);
  s_DataToSave.reset();
  s_FilesUntouchable = false;
}

bool BinaryPrefs::AcceptKey(std::string_view key, const char* operation) {
  if (BinaryUtility::IsPlainKey(key)) return true;
  Log::Error("Saved-record key " + BinaryUtility::Describe(key) + " is not a plain file name; " + operation +
             " refused");
  return false;
}

const BinaryValue* BinaryPrefs::Find(std::string_view key) {
  if (!AcceptKey(key, "read")) return nullptr;
  // The pointer leads into the table, so use it before the next write, deletion or ForceSave.
  return Table().Find(key);
}

void BinaryPrefs::Put(std::string_view key, BinaryValue value) {
  if (!AcceptKey(key, "write")) return;
  Table().AddKey(key, std::move(value));
}

// A null pointer is stored as well and is saved as the empty value.
void BinaryPrefs::PutRecord(std::string_view key, RecordPtr value) { Put(key, std::move(value)); }

void BinaryPrefs::RefuseNotSerializable() { Log::Error("You're class must be serializable to be saved"); }

void BinaryPrefs::ReportMismatch() { Log::Error("The type saved on this key doesn't match."); }

void BinaryPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
void BinaryPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void BinaryPrefs::SetBool(std::string_view key, bool value) { Put(key, value); }
void BinaryPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void BinaryPrefs::SetDouble(std::string_view key, double value) { Put(key, value); }

namespace {
// The stored type must match exactly, with no conversion: an int 3 read with GetFloat reports a
// mismatch and gives the default. The report comes in as a function pointer because ReportMismatch
// is private to the class.
template <typename T, typename D>
T Read(const BinaryValue* stored, D&& defaultValue, void (*mismatch)()) {
  if (!stored) return T(std::forward<D>(defaultValue));
  if (const T* v = std::get_if<T>(stored)) return *v;
  mismatch();
  return T(std::forward<D>(defaultValue));
}
}  // namespace

std::string BinaryPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(Find(key), defaultValue, &ReportMismatch);
}
int32_t BinaryPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  return Read<int32_t>(Find(key), defaultValue, &ReportMismatch);
}
bool BinaryPrefs::GetBool(std::string_view key, bool defaultValue) {
  return Read<bool>(Find(key), defaultValue, &ReportMismatch);
}
float BinaryPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Read<float>(Find(key), defaultValue, &ReportMismatch);
}
double BinaryPrefs::GetDouble(std::string_view key, double defaultValue) {
  return Read<double>(Find(key), defaultValue, &ReportMismatch);
}

bool BinaryPrefs::HasKey(std::string_view key, bool hardCheck) {
  if (!AcceptKey(key, "look-up")) return false;
  if (!hardCheck) return Table().Find(key) != nullptr;
  const std::filesystem::path path = BinaryUtility::GetFilePathFromKey(key);
  engine::SaveWriter::WaitFor(path);
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void BinaryPrefs::DeleteKey(std::string_view key) {
  if (!AcceptKey(key, "delete")) return;
  if (Table(); s_FilesUntouchable) {  // the file stays; only the table forgets the key
    s_DataToSave->Remove(key);
    return;
  }
  const std::filesystem::path path = BinaryUtility::GetFilePathFromKey(key);
  engine::SaveWriter::Forget(path);  // a save on its way would bring the file back
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) Log::Error("Saved record " + path.string() + " could not be deleted (" + ec.message() + ")");
  if (s_DataToSave) s_DataToSave->Remove(key);
}

void BinaryPrefs::DeleteAll() {
  Table();
  if (!s_FilesUntouchable) {
    for (const auto& file : KeyFilesNotYetOnDisk()) engine::SaveWriter::Forget(file);
    for (const auto& file : ListKeyFiles()) {
      std::error_code ec;
      std::filesystem::remove(file, ec);
      if (ec) Log::Error("Saved record " + file.string() + " could not be deleted (" + ec.message() + ")");
    }
  }
  s_DataToSave->Clear();
  Log::Info("Binary Prefs deleted");
}

bool BinaryPrefs::SaveKey(std::string_view key) {
  if (!AcceptKey(key, "save")) return false;
  const BinaryValue* value = Table().Find(key);
  // Table above has done any load that was due, so the flag is valid by now.
  if (!value || s_FilesUntouchable) return false;
  return BinaryUtility::BinaryProcessSet(key, *value);
}

bool BinaryPrefs::ForceSave() { return Save(/*inBackground=*/false); }

bool BinaryPrefs::SaveInBackground() { return Save(/*inBackground=*/true); }

bool BinaryPrefs::Save(bool inBackground) {
  // A table never loaded holds nothing that differs from the files.
  if (!s_DataToSave) return true;
  if (s_FilesUntouchable) return false;  // said when the table was loaded
  for (const auto& [key, value] : *s_DataToSave)
    if (!BinaryUtility::BinaryProcessSet(key, value, inBackground)) return false;
  s_DataToSave.reset();
  return true;
}

void BinaryPrefs::OnFocusChanged(bool hasFocus) {
  // A table not loaded since the last save can only hold what the files already hold, so
  // loading it just to write it back would change nothing on disk.
  if (hasFocus || !s_DataToSave) return;
  if (!s_DataToSave->Empty()) ForceSave();
}

void BinaryPrefs::OnSceneUnloading() {
  if (s_DataToSave && !s_DataToSave->Empty()) SaveInBackground();
}

}  // namespace TandryPackages::Tech
