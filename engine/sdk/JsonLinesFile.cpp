#include "engine/sdk/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One report per run of failures, so a full disk does not log every event.
bool s_Failing = false;

void Fail(const std::string& what) {
  if (!s_Failing) Log::Error(what);
  s_Failing = true;
}

std::string ErrnoText() { return std::strerror(errno); }

// Owns a file descriptor.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_Fd(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : m_Fd(o.m_Fd) { o.m_Fd = -1; }
  Fd& operator=(Fd&& o) noexcept {
    Close();
    m_Fd = o.m_Fd;
    o.m_Fd = -1;
    return *this;
  }
  int get() const { return m_Fd; }
  void Close() {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = -1;
  }

 private:
  int m_Fd;
};

// Opens `file` for appending; refuses (logged) anything but a regular file. Non-blocking,
// so a fifo in its place cannot hang the game.
Fd OpenRegular(const std::filesystem::path& file, off_t& size) {
  Fd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644));
  if (fd.get() < 0) {
    Fail("Cannot open " + file.string() + ": " + ErrnoText());
    return fd;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Fail(file.string() + " is not a regular file; nothing is written to it");
    return Fd();
  }
  size = st.st_size;
  return fd;
}

// The length of the file up to and including its last newline (0 when it has none).
off_t LastLineEnd(int fd, off_t size) {
  char buf[4096];
  off_t end = size;
  while (end > 0) {
    const off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
    const ssize_t n = ::pread(fd, buf, static_cast<size_t>(end - start), start);
    if (n <= 0) return 0;
    for (ssize_t i = n; i-- > 0;)
      if (buf[i] == '\n') return start + i + 1;
    end = start;
  }
  return 0;
}

// Cuts a last line that has no newline: what a crash or a full disk left half written.
bool CutTornLine(int fd, const std::filesystem::path& file, off_t& size) {
  if (size == 0) return true;
  char last = 0;
  if (::pread(fd, &last, 1, size - 1) != 1) {
    Fail("Cannot read " + file.string() + ": " + ErrnoText());
    return false;
  }
  if (last == '\n') return true;
  const off_t kept = LastLineEnd(fd, size);
  if (::ftruncate(fd, kept) != 0) {
    Fail("Cannot cut the torn last line of " + file.string() + ": " + ErrnoText());
    return false;
  }
  Log::Warning("Cut a torn last line (" + std::to_string(size - kept) + " bytes) from " + file.string());
  size = kept;
  return true;
}

}  // namespace

std::filesystem::path JsonLinesFile::PreviousFile(const std::filesystem::path& file) {
  std::filesystem::path p = file;
  p += ".1";
  return p;
}

bool JsonLinesFile::Append(const std::filesystem::path& file, std::string_view line, uint64_t maxBytes) {
  std::string data(line);
  data.push_back('\n');
  off_t size = 0;
  Fd fd = OpenRegular(file, size);
  if (fd.get() < 0 || !CutTornLine(fd.get(), file, size)) return false;
  if (size > 0 && static_cast<uint64_t>(size) + data.size() > maxBytes) {
    std::error_code ec;
    std::filesystem::rename(file, PreviousFile(file), ec);
    if (ec) {
      Fail("Cannot rotate " + file.string() + ": " + ec.message());
    } else {
      fd = OpenRegular(file, size);
      if (fd.get() < 0) return false;
    }
  }
  ssize_t n;
  do {
    n = ::write(fd.get(), data.data(), data.size());
  } while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(data.size())) {
    const std::string why = n < 0 ? ErrnoText() : "only " + std::to_string(n) + " bytes written";
    // Whatever part of the line reached the file goes again, so the next line starts clean.
    const bool cut = ::ftruncate(fd.get(), size) == 0;
    Fail("Could not write a whole line to " + file.string() + " (" + why + ")" +
         (cut ? "" : "; the partial line is cut at the next write"));
    return false;
  }
  if (s_Failing) Log::Info("Writing " + file.string() + " again");
  s_Failing = false;
  return true;
}

}  // namespace engine
