#include "engine/render/JobPool.h"

#include <algorithm>

namespace engine {
namespace {

thread_local bool t_InsideJob = false;
// About 50 microseconds of polling before a thread goes to sleep.
constexpr int kSpinRounds = 4000;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

JobPool::JobPool(int threadCount) {
  const int workers = std::max(threadCount, 1) - 1;
  m_Workers.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

JobPool::~JobPool() {
  {
    std::lock_guard lock(m_Mutex);
    m_Quit.store(true, std::memory_order_release);
  }
  m_WakeCv.notify_all();
  for (auto& t : m_Workers) t.join();
}

JobPool& JobPool::Shared() {
  static JobPool pool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 32u)));
  return pool;
}

void JobPool::Drain() {
  for (int i = m_Next.fetch_add(1, std::memory_order_relaxed); i < m_Count;
       i = m_Next.fetch_add(1, std::memory_order_relaxed))
    m_Fn(m_Ctx, i);
}

void JobPool::Run(int count, Fn fn, void* ctx) {
  if (count <= 0) return;
  if (m_Workers.empty() || count == 1 || t_InsideJob) {
    for (int i = 0; i < count; ++i) fn(ctx, i);
    return;
  }
  std::lock_guard dispatch(m_DispatchMutex);
  m_Fn = fn;
  m_Ctx = ctx;
  m_Count = count;
  m_Next.store(0, std::memory_order_relaxed);
  m_Busy.store(static_cast<int>(m_Workers.size()), std::memory_order_relaxed);
  {
    // Under the lock so a worker about to sleep cannot miss the change.
    std::lock_guard lock(m_Mutex);
    m_Generation.fetch_add(1, std::memory_order_release);
  }
  m_WakeCv.notify_all();

  t_InsideJob = true;
  Drain();
  t_InsideJob = false;

  for (int spin = 0; m_Busy.load(std::memory_order_acquire) != 0; ++spin) {
    if (spin < kSpinRounds) {
      CpuRelax();
      continue;
    }
    std::unique_lock lock(m_Mutex);
    m_DoneCv.wait(lock, [this] { return m_Busy.load(std::memory_order_acquire) == 0; });
    break;
  }
}

void JobPool::WorkerLoop() {
  t_InsideJob = true;
  uint64_t seen = 0;
  for (;;) {
    uint64_t generation;
    for (int spin = 0;; ++spin) {
      generation = m_Generation.load(std::memory_order_acquire);
      if (generation != seen || m_Quit.load(std::memory_order_acquire)) break;
      if (spin < kSpinRounds) {
        CpuRelax();
        continue;
      }
      std::unique_lock lock(m_Mutex);
      m_WakeCv.wait(lock, [&] {
        return m_Generation.load(std::memory_order_acquire) != seen || m_Quit.load(std::memory_order_acquire);
      });
      spin = 0;
    }
    if (m_Quit.load(std::memory_order_acquire)) return;
    seen = generation;
    Drain();
    if (m_Busy.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(m_Mutex);
      m_DoneCv.notify_one();
    }
  }
}

}  // namespace engine
