#pragma once
// Saves written off the game thread. A save hands its bytes to one writer thread, which
// replaces the file as WriteFileAtomic does (temporary, sync, rename), so the game does not
// wait for the disk and a crash still leaves the old file or the new one, never a mix.
// Saves are written in the order they were handed over; a newer snapshot of the file that
// is last in line takes the place of the one waiting there, so the disk only ever goes
// through states the game was really in, skipping those a newer one made stale. Everything
// handed over is written before the process exits normally (WaitAll at quit, and again at
// exit). Whoever reads a file back waits for its pending saves first (WaitFor), or reads
// what is on its way there (Unwritten).
// Any thread may call these.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveWriter {
 public:
  using Ticket = uint64_t;  // from 1; each snapshot handed over gets the next one

  // Hands `bytes` over to be written to `path`. A failure is logged by the writer, as
  // WriteFileAtomic logs it, and reported by Outcome and Wait.
  // `onFailure`, when given, is logged as well when the write fails.
  static Ticket Submit(const std::filesystem::path& path, std::string bytes, std::string onFailure = {});
  // Writes `bytes` to `path` on the calling thread, after the saves of that file handed over
  // before; false (logged as WriteFileAtomic logs it) when that failed. The caller knows the
  // outcome, so the file has no snapshot "not yet on disk" afterwards.
  static bool WriteNow(const std::filesystem::path& path, std::string_view bytes);
  // Whether the snapshot `ticket` of `path` (or the newer one that took its place) was
  // written; nothing while it is still waiting or being written.
  static std::optional<bool> Outcome(const std::filesystem::path& path, Ticket ticket);
  // Waits for that outcome.
  static bool Wait(const std::filesystem::path& path, Ticket ticket);
  // Waits until nothing handed over for `path` is still to be written.
  static void WaitFor(const std::filesystem::path& path);
  // Waits until everything handed over is written.
  static void WaitAll();

  struct Unwritten {
    std::string bytes;  // the newest snapshot handed over for the file
    bool pending;       // true: waiting or being written; false: its write failed
  };
  // The file's newest snapshot while it is not known to be on disk: still to be written, or
  // failed (until a later save of the file succeeds or it is forgotten).
  static std::optional<Unwritten> NotYetOnDisk(const std::filesystem::path& path);
  // The files directly in `folder` that have such a snapshot.
  static std::vector<std::filesystem::path> NotYetOnDiskIn(const std::filesystem::path& folder);
  // Waits for the saves of `path` handed over, then forgets a snapshot whose write failed:
  // for a file that is being removed.
  static void Forget(const std::filesystem::path& path);
};

}  // namespace engine
