#include "engine/render/JobPool.h"

#include <algorithm>

namespace engine {
namespace {
thread_local bool t_InsideJob = false;
}

JobPool::JobPool(int threadCount) {
  int workers = std::max(threadCount, 1) - 1;
  m_Workers.reserve(workers);
  for (int i = 0; i < workers; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

JobPool::~JobPool() {
  {
    std::lock_guard lock(m_Mutex);
    m_Quit = true;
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
  {
    std::lock_guard lock(m_Mutex);
    m_Fn = fn;
    m_Ctx = ctx;
    m_Count = count;
    m_Next.store(0, std::memory_order_relaxed);
    m_Busy = static_cast<int>(m_Workers.size());
    ++m_Generation;
  }
  m_WakeCv.notify_all();
  t_InsideJob = true;
  Drain();
  t_InsideJob = false;
  std::unique_lock lock(m_Mutex);
  m_DoneCv.wait(lock, [this] { return m_Busy == 0; });
}

void JobPool::WorkerLoop() {
  t_InsideJob = true;
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(m_Mutex);
      m_WakeCv.wait(lock, [&] { return m_Quit || m_Generation != seen; });
      if (m_Quit) return;
      seen = m_Generation;
    }
    Drain();
    bool last;
    {
      std::lock_guard lock(m_Mutex);
      last = --m_Busy == 0;
    }
    if (last) m_DoneCv.notify_one();
  }
}

}  // namespace engine
