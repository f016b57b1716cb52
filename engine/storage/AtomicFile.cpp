#include "engine/storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// mkostemp's six random characters are letters and digits.
constexpr size_t kTempSuffixLength = 6;

std::string TemporaryTemplate(const std::filesystem::path& folder, const std::filesystem::path& target) {
  std::string name = ".";  // appended, not concatenated: GCC 12 warns falsely on "lit" + string at -O3
  name += target.filename().string();
  name += '.';
  name.append(kTempSuffixLength, 'X');
  return (folder / name).string();
}

// The target's name when `name` is one of WriteFileAtomic's temporaries, else nothing.
std::optional<std::string_view> TemporaryTarget(std::string_view name) {
  if (name.size() < 1 + 1 + 1 + kTempSuffixLength || name.front() != '.') return std::nullopt;
  const size_t dot = name.size() - kTempSuffixLength - 1;
  if (name[dot] != '.') return std::nullopt;
  for (size_t i = dot + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return std::nullopt;
  return name.substr(1, dot - 1);
}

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

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a fifo";
  if (S_ISLNK(mode)) return "a link that leads nowhere readable";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

FileRead Unreadable(std::string reason) {
  FileRead r;
  r.outcome = FileRead::Outcome::Unreadable;
  r.reason = std::move(reason);
  return r;
}

// Finds the first free "<name>.corrupt-<N>" and gives it to `place`, which answers 0 on
// success or an errno value (EEXIST: that number is taken, try the next). `done` says what
// happened, before the kept copy's name.
std::optional<std::filesystem::path> TakeCorruptName(const std::filesystem::path& path, const std::string& done,
                                                     const std::function<int(const std::filesystem::path&)>& place) {
  constexpr int kMaxTries = 100000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::filesystem::path target = path;
    target += ".corrupt-" + std::to_string(n);
    const int err = place(target);
    if (err == 0) {
      Log::Error(done + target.string());
      return target;
    }
    if (err == EEXIST) continue;
    Log::Error("File " + path.string() + " could not be kept aside (" + ErrnoText(err) + "); it is left in place");
    return std::nullopt;
  }
  Log::Error("File " + path.string() + " could not be kept aside: too many kept copies");
  return std::nullopt;
}

// Copies `from` to a new file `to` (never replacing one), whole or not at all.
int CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  FileRead src = ReadRegularFile(from);
  if (src.outcome != FileRead::Outcome::Read) return src.outcome == FileRead::Outcome::Missing ? ENOENT : EIO;
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  bool ok = WriteAll(fd, src.bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(to.c_str());
    return err == EEXIST ? EIO : err;  // EEXIST means "try the next number" to the caller
  }
  return 0;
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  constexpr int kMaxLinks = 40;  // as the kernel allows
  std::filesystem::path p = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec) return p;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  // Through a link the file it points to is replaced and the link stays a link.
  const std::filesystem::path target = FollowLinks(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Log::Error("Could not save " + path.string() + ": " + (target == path ? "it" : target.string()) + " is " +
               KindOf(st.st_mode) + ", not a regular file; it is left as it is");
    return false;
  }
  // A hidden, uniquely named temporary: it never matches the save files' own patterns, and
  // two writers of the same file never share one.
  std::string tmpl = TemporaryTemplate(folder, target);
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
  if (::rename(tmpl.c_str(), target.c_str()) != 0) return fail("rename");
  if (!SyncFolder(folder)) {
    // The new file is in place; only its durability across a power cut is in doubt.
    Log::Warning("Saved " + path.string() + " but could not sync its folder (" + ErrnoText(errno) + ")");
  }
  return true;
}

FileRead ReadRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    struct stat own {};
    if (err == ENOENT && ::lstat(path.c_str(), &own) != 0) return {};  // no such entry: missing
    if (err == ENOENT) return Unreadable("it is a link to a file that does not exist");
    return Unreadable(ErrnoText(err));
  }
  // A fifo or a device would block the open or the read, or act on the open itself: such a
  // file is never opened.
  if (!S_ISREG(st.st_mode)) return Unreadable(std::string("it is ") + KindOf(st.st_mode));
  // Non-blocking as well, in case something else was put in its place since the check.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Unreadable(ErrnoText(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Unreadable("it is not a regular file");
  }
  FileRead r;
  r.outcome = FileRead::Outcome::Read;
  if (st.st_size > 0) r.bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Unreadable(ErrnoText(err));
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return r;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  FileRead r = ReadRegularFile(path);
  switch (r.outcome) {
    case FileRead::Outcome::Read: return std::move(r.bytes);
    case FileRead::Outcome::Missing: return std::nullopt;
    case FileRead::Outcome::Unreadable: break;
  }
  Log::Error("Could not read " + path.string() + " (" + r.reason + ")");
  return std::nullopt;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  // The kept file sits beside the file itself, so a link to it is left as it is.
  const std::filesystem::path file = FollowLinks(path);
  return TakeCorruptName(file, "Unreadable file " + file.string() + " was moved aside to ",
                         [&](const std::filesystem::path& target) {
                           // RENAME_NOREPLACE so that an earlier kept copy is never overwritten, even by a racing
                           // process.
                           if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
                             return 0;
                           if (errno != EINVAL) return errno;
                           // The file system cannot refuse to replace: check first, then rename.
                           std::error_code ec;
                           if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return EEXIST;
                           return ::rename(file.c_str(), target.c_str()) == 0 ? 0 : errno;
                         });
}

std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path) {
  const std::filesystem::path file = FollowLinks(path);
  return TakeCorruptName(file, "File " + file.string() + " is about to be overwritten; its present content is kept as ",
                         [&](const std::filesystem::path& target) {
                           // A second name for the same bytes: the coming rename over the file
                           // leaves this one holding them. link() never replaces an entry.
                           if (::link(file.c_str(), target.c_str()) == 0) return 0;
                           if (errno == EEXIST) return EEXIST;
                           return CopyToNewFile(file, target);
                         });
}

void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view targetName)>& isOwnTarget) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;  // no folder yet: nothing was ever saved there
  DIR* dir = ::fdopendir(dfd);
  if (!dir) {
    ::close(dfd);
    return;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    const std::optional<std::string_view> target = TemporaryTarget(name);
    if (!target || !isOwnTarget(*target)) continue;
    struct stat st {};
    // Only files this code could have made: a folder or a link of that name is not touched.
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const std::string shown = (folder / std::string(name)).string();
    if (::unlinkat(dfd, e->d_name, 0) == 0)
      Log::Warning("Removed " + shown + ", left by a save that was interrupted");
    else
      Log::Warning("Could not remove " + shown + ", left by an interrupted save (" + ErrnoText(errno) + ")");
  }
  ::closedir(dir);
}

}  // namespace engine
