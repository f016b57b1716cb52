#include "engine/render/JobPool.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// True for good in workers, and in a calling thread while it helps with a batch. A nested Run then
// loops inline instead of waiting for the batch its own job belongs to.
thread_local bool t_InsideJob = false;

// A ticket holds the generation in the top 24 bits, then 20 bits of count and 20 bits of next
// index.
constexpr int kIndexBits = 20;
constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;
// The next index stops at the count, so adding 1 to a ticket never carries into the count bits.
constexpr int kMaxBatch = static_cast<int>(kIndexMask);

constexpr uint64_t GenerationOf(uint64_t t) { return t >> (2 * kIndexBits); }
// The unclaimed indices of the current job are [NextOf, EndOf).
constexpr uint64_t EndOf(uint64_t t) { return (t >> kIndexBits) & kIndexMask; }
constexpr uint64_t NextOf(uint64_t t) { return t & kIndexMask; }

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Polls `waiting` until it turns false or `microseconds` have gone by; false when the
// time ran out with it still true.
template <class Pred>
bool WatchWhile(Pred waiting, int microseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::microseconds(microseconds);
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (!waiting()) return true;
      CpuRelax();
    }
    if (Clock::now() >= until) return !waiting();
  }
}

}  // namespace

JobPool::JobPool(int threadCount) {
  // The caller is one of the threads: a threadCount of 4 starts 3 workers, and 1 or less starts
  // none.
  const int workers = std::max(threadCount, 1) - 1;
  m_Workers.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

JobPool::~JobPool() {
  // Set before the wake counter moves, so a worker woken by that change sees it.
  m_Quit.store(true, std::memory_order_release);
  m_Wake.fetch_add(1, std::memory_order_release);
  m_Wake.notify_all();
  for (auto& t : m_Workers) t.join();
}

namespace {
// The cores this process may run on: fewer than the machine has under an affinity mask
// (taskset, a CI runner), where one thread per machine core would only queue up.
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
  return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}
}  // namespace

JobPool& JobPool::Shared() {
  static JobPool pool(std::min(UsableCores(), 32));
  return pool;
}

void JobPool::Run(int count, Fn fn, void* ctx) {
  if (count <= 0) return;
  if (m_Workers.empty() || count == 1 || t_InsideJob) {
    for (int i = 0; i < count; ++i) fn(ctx, i);
    return;
  }
  // There is one ticket, function and done counter, so calls from different threads take turns.
  std::lock_guard dispatch(m_DispatchMutex);
  for (int first = 0; first < count; first += kMaxBatch) {
    const int n = std::min(kMaxBatch, count - first);
    if (first == 0) {
      RunBatch(n, fn, ctx);
      continue;
    }
    // Lives on this stack frame, which is enough because RunBatch returns only when its jobs are
    // done. For a count of 1500000 the second batch has first = 1048575 and 451425 jobs.
    struct Offset {
      Fn fn;
      void* ctx;
      int first;
    } offset{fn, ctx, first};
    RunBatch(
        n,
        [](void* c, int i) {
          auto* o = static_cast<Offset*>(c);
          o->fn(o->ctx, o->first + i);
        },
        &offset);
  }
}

void JobPool::RunBatch(int count, Fn fn, void* ctx) {
  m_Fn = fn;
  m_Ctx = ctx;
  m_Count = count;
  m_Done.store(0, std::memory_order_relaxed);
  const uint64_t generation = ++m_Generation & ((uint64_t{1} << (64 - 2 * kIndexBits)) - 1);
  m_Ticket.store((generation << (2 * kIndexBits)) | (static_cast<uint64_t>(count) << kIndexBits),
                 std::memory_order_release);
  m_Wake.fetch_add(1, std::memory_order_release);
  m_Wake.notify_all();

  t_InsideJob = true;
  Work(generation, false);
  t_InsideJob = false;

  // Held awake, the caller keeps watching too: a worker that lost its core in the middle of
  // its last indices is waited for without a wake-up of the caller's own on top.
  auto unfinished = [&] { return m_Done.load(std::memory_order_acquire) != count; };
  for (;;) {
    if (WatchWhile(unfinished, kWatchMicroseconds)) return;
    if (m_Held.load(std::memory_order_relaxed) == 0) break;
  }
  for (int done = m_Done.load(std::memory_order_acquire); done != count; done = m_Done.load(std::memory_order_acquire))
    m_Done.wait(done, std::memory_order_acquire);
}

void JobPool::Work(uint64_t generation, bool fromEnd) {
  // A run takes this share of what is left: a quarter of it per thread at the start, one
  // index at a time at the end.
  const uint64_t share = 4 * static_cast<uint64_t>(ThreadCount());
  uint64_t t = m_Ticket.load(std::memory_order_acquire);
  while (GenerationOf(t) == generation && NextOf(t) < EndOf(t)) {
    const uint64_t take = std::max<uint64_t>((EndOf(t) - NextOf(t)) / share, 1);
    const uint64_t claimed = fromEnd ? t - (take << kIndexBits) : t + take;
    if (!m_Ticket.compare_exchange_weak(t, claimed, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    // The job cannot finish (and be replaced) while these indices are unfinished, so the
    // function, context and count read now are the ones of `generation`.
    const int first = static_cast<int>(fromEnd ? EndOf(t) - take : NextOf(t)), end = first + static_cast<int>(take);
    const int count = m_Count;
    for (int i = first; i < end; ++i) m_Fn(m_Ctx, i);
    if (m_Done.fetch_add(end - first, std::memory_order_acq_rel) + (end - first) == count) m_Done.notify_one();
    t = m_Ticket.load(std::memory_order_acquire);
  }
}

void JobPool::WorkerLoop() {
  t_InsideJob = true;
  uint32_t seen = 0;
  for (;;) {
    // The next pass of a frame usually starts within the watch, and while the pool is held
    // awake the watch goes on; the wait returns at once when a job started since the last look.
    auto idle = [&] { return m_Wake.load(std::memory_order_relaxed) == seen; };
    while (!WatchWhile(idle, kWatchMicroseconds) && m_Held.load(std::memory_order_relaxed) > 0) {
    }
    m_Wake.wait(seen, std::memory_order_acquire);
    seen = m_Wake.load(std::memory_order_acquire);
    if (m_Quit.load(std::memory_order_acquire)) return;
    Work(GenerationOf(m_Ticket.load(std::memory_order_acquire)), true);
  }
}

}  // namespace engine
