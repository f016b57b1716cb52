#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable: without it a power cut can bring back the old entry.
bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  int err = errno;
  ::close(fd);
  errno = err;
  return rc == 0;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A hidden, uniquely named temporary: it never matches the save files' own patterns, and
  // two writers of the same file never share one.
  std::string name = ".";  // appended, not concatenated: GCC 12 warns falsely on "lit" + string at -O3
  name += path.filename().string();
  name += ".XXXXXX";
  std::string tmpl = (folder / name).string();
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Error("Could not save " + path.string() + ": cannot create a temporary file (" + ErrnoText(errno) + ")");
    return false;
  }
  auto fail = [&](const char* step) {
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmpl.c_str());
    Log::Error("Could not save " + path.string() + ": " + step + " failed (" + ErrnoText(err) +
               "); the previous file is unchanged");
    return false;
  };
  if (!WriteAll(fd, bytes)) return fail("write");
  if (::fsync(fd) != 0) return fail("fsync");
  int rc = ::close(fd);
  fd = -1;
  if (rc != 0) return fail("close");
  if (::rename(tmpl.c_str(), path.c_str()) != 0) return fail("rename");
  if (!SyncFolder(folder)) {
    // The new file is in place; only its durability across a power cut is in doubt.
    Log::Warning("Saved " + path.string() + " but could not sync its folder (" + ErrnoText(errno) + ")");
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::Error("Could not read " + path.string() + " (" + ErrnoText(errno) + ")");
    return std::nullopt;
  }
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Log::Error("Could not read " + path.string() + " (" + ErrnoText(err) + ")");
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  constexpr int kMaxTries = 100000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::filesystem::path target = path;
    target += ".corrupt-" + std::to_string(n);
    // RENAME_NOREPLACE so that an earlier kept copy is never overwritten, even by a racing process.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      Log::Error("Unreadable file " + path.string() + " was moved aside to " + target.string());
      return target;
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL) {
      // The file system cannot refuse to replace: check first, then rename.
      std::error_code ec;
      if (std::filesystem::exists(target, ec)) continue;
      if (::rename(path.c_str(), target.c_str()) == 0) {
        Log::Error("Unreadable file " + path.string() + " was moved aside to " + target.string());
        return target;
      }
    }
    Log::Error("Unreadable file " + path.string() + " could not be moved aside (" + ErrnoText(errno) +
               "); it is left in place");
    return std::nullopt;
  }
  Log::Error("Unreadable file " + path.string() + " could not be moved aside: too many kept copies");
  return std::nullopt;
}

}  // namespace engine
