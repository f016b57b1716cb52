#include "engine/storage/SaveWriter.h"

#include <pthread.h>

#include <cassert>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

struct Job {
  std::filesystem::path path;
  std::string bytes;
  SaveWriter::Ticket ticket;
  std::string onFailure;
};

struct FileState {
  SaveWriter::Ticket handed = 0;    // the newest snapshot handed over
  SaveWriter::Ticket finished = 0;  // the newest one written or failed
  bool ok = true;                   // how that one went
  bool writingNow = false;          // WriteNow is writing it on its caller's thread
  // The newest snapshot, while it is not known to be on disk (see NotYetOnDisk).
  std::optional<std::string> latest;
};

struct Writer {
  std::mutex mutex;
  std::condition_variable work;      // something was handed over
  std::condition_variable finished;  // a write ended
  std::deque<Job> queue;
  std::map<std::filesystem::path, FileState> files;
  SaveWriter::Ticket lastTicket = 0;
  bool busy = false;     // a job is out of the queue and being written
  bool running = false;  // the thread is started
};

// Never destroyed: the thread may still be waiting on it while static objects go away.
Writer& W() {
  static Writer* w = new Writer;
  return *w;
}

// With the lock held.
void Finish(FileState& file, SaveWriter::Ticket ticket, bool ok) {
  file.finished = ticket;
  file.ok = ok;
  if (ok && file.finished >= file.handed) file.latest.reset();
}

void Run() {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  for (;;) {
    w.work.wait(lock, [&] { return !w.queue.empty() && !w.files[w.queue.front().path].writingNow; });
    Job job = std::move(w.queue.front());
    w.queue.pop_front();
    w.busy = true;
    lock.unlock();
    const bool ok = WriteFileAtomic(job.path, job.bytes);
    if (!ok && !job.onFailure.empty()) Log::Error(job.onFailure);
    lock.lock();
    Finish(w.files[job.path], job.ticket, ok);
    w.busy = false;
    w.finished.notify_all();
  }
}

void WaitAllAtExit() { SaveWriter::WaitAll(); }

// A forked child has no writer thread, and its parent's saves are the parent's to write:
// the child starts with an empty line and starts its own thread when it saves.
void LockBeforeFork() { W().mutex.lock(); }
void UnlockAfterFork() { W().mutex.unlock(); }
void ForgetInChild() {
  Writer& w = W();
  w.queue.clear();
  for (auto& [path, file] : w.files) {
    file.finished = file.handed;
    file.writingNow = false;
    file.latest.reset();
  }
  w.busy = false;
  w.running = false;
  w.mutex.unlock();
}

// With the lock held.
void StartOnce(Writer& w) {
  if (w.running) return;
  static const bool registered = [] {
    std::atexit(WaitAllAtExit);
    pthread_atfork(LockBeforeFork, UnlockAfterFork, ForgetInChild);
    return true;
  }();
  (void)registered;
  std::thread(Run).detach();
  w.running = true;
}

}  // namespace

SaveWriter::Ticket SaveWriter::Submit(const std::filesystem::path& path, std::string bytes, std::string onFailure) {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  StartOnce(w);
  const Ticket ticket = ++w.lastTicket;
  FileState& file = w.files[path];
  file.handed = ticket;
  file.latest = bytes;
  if (!w.queue.empty() && w.queue.back().path == path) {
    // Still waiting, and nothing after it: the older snapshot would only be overwritten.
    w.queue.back().bytes = std::move(bytes);
    w.queue.back().ticket = ticket;
    w.queue.back().onFailure = std::move(onFailure);
  } else {
    w.queue.push_back(Job{path, std::move(bytes), ticket, std::move(onFailure)});
  }
  w.work.notify_one();
  return ticket;
}

bool SaveWriter::WriteNow(const std::filesystem::path& path, std::string_view bytes) {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  FileState& file = w.files[path];
  w.finished.wait(lock, [&] { return file.finished >= file.handed; });
  const Ticket ticket = ++w.lastTicket;
  file.handed = ticket;
  file.writingNow = true;  // a snapshot handed over meanwhile waits for this one
  lock.unlock();
  const bool ok = WriteFileAtomic(path, bytes);
  lock.lock();
  file.writingNow = false;
  Finish(file, ticket, ok);
  // Whatever failed before is older than these bytes, and the caller knows how they went.
  file.latest.reset();
  w.finished.notify_all();
  w.work.notify_one();
  return ok;
}

std::optional<bool> SaveWriter::Outcome(const std::filesystem::path& path, Ticket ticket) {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  auto it = w.files.find(path);
  if (it == w.files.end() || it->second.finished < ticket) return std::nullopt;
  return it->second.ok;
}

bool SaveWriter::Wait(const std::filesystem::path& path, Ticket ticket) {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  FileState& file = w.files[path];
  assert(ticket <= file.handed && "a ticket this file was never given");
  w.finished.wait(lock, [&] { return file.finished >= ticket; });
  return file.ok;
}

void SaveWriter::WaitFor(const std::filesystem::path& path) {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  auto it = w.files.find(path);
  if (it == w.files.end()) return;
  const FileState& file = it->second;
  w.finished.wait(lock, [&] { return file.finished >= file.handed; });
}

void SaveWriter::WaitAll() {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  w.finished.wait(lock, [&] { return w.queue.empty() && !w.busy; });
}

std::optional<SaveWriter::Unwritten> SaveWriter::NotYetOnDisk(const std::filesystem::path& path) {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  auto it = w.files.find(path);
  if (it == w.files.end() || !it->second.latest) return std::nullopt;
  return Unwritten{*it->second.latest, it->second.finished < it->second.handed};
}

std::vector<std::filesystem::path> SaveWriter::NotYetOnDiskIn(const std::filesystem::path& folder) {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  std::vector<std::filesystem::path> found;
  for (const auto& [path, file] : w.files)
    if (file.latest && path.parent_path() == folder) found.push_back(path);
  return found;
}

void SaveWriter::Forget(const std::filesystem::path& path) {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  auto it = w.files.find(path);
  if (it == w.files.end()) return;
  FileState& file = it->second;
  w.finished.wait(lock, [&] { return file.finished >= file.handed; });
  file.latest.reset();
}

}  // namespace engine
