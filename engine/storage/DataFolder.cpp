/*
 * Settles where saves go and creates that folder on first use. Set only records a choice and drops
 * the cached answer; the next Get takes that choice, or the default the environment gives at that
 * moment, caches it and creates the folder. The state lives in file-level variables without a
 * lock.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path g_Chosen;   // empty: the default
std::filesystem::path g_Current;  // resolved and created
bool g_Resolved = false;

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Reached when HOME is unset or empty. The entry belongs to the C library, so its text is copied
  // into the returned path at once.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  // The XDG rules say a relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "spindle";
  std::filesystem::path home = HomeFolder();
  if (home.empty()) {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    Log::Warning("No home folder known; saves go to " + (here / "spindle-data").string());
    return here / "spindle-data";
  }
  return home / ".local" / "share" / "spindle";
}

void DataFolder::Set(const std::filesystem::path& path) {
  if (path.empty()) {
    g_Chosen.clear();
  } else {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    // With /home/u as working folder, "a/../saves/" becomes "/home/u/saves/" here and loses its
    // last slash below.
    g_Chosen = (ec ? path : abs).lexically_normal();
    // "dir/" and "dir" are one folder; keep the form whose file name is the folder's.
    if (!g_Chosen.has_filename() && g_Chosen != g_Chosen.root_path()) g_Chosen = g_Chosen.parent_path();
  }
  g_Resolved = false;
}

const std::filesystem::path& DataFolder::Get() {
  if (!g_Resolved) {
    g_Current = g_Chosen.empty() ? DefaultPath() : g_Chosen;
    // Marked before the folder is created, so a failure is neither retried nor logged again until
    // Set is called.
    g_Resolved = true;
    std::error_code ec;
    std::filesystem::create_directories(g_Current, ec);
    if (ec || !std::filesystem::is_directory(g_Current, ec))
      Log::Error("Could not create the data folder " + g_Current.string() + " (" +
                 (ec ? ec.message() : std::string("not a folder")) + "); saves will fail");
  }
  return g_Current;
}

}  // namespace engine
