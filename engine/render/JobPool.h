#pragma once
// A fixed set of worker threads kept for the whole run, so a frame never pays for thread
// start-up. ParallelFor hands out indices from a shared range in runs of neighbouring
// indices, long while much is left and single ones towards the end: a thread drawing bands
// of rows gets neighbouring bands, whose triangles and texels are already in its cache,
// and the last indices still spread over every thread. The calling thread works too, from
// the front of the range, while the workers take theirs from its end: on two threads each
// keeps to the same part of every pass from frame to frame, so the vertices, triangles and
// rows it writes are still in its own cache from the last frame instead of being fetched
// from the other core's. The caller returns when every index is done. Dispatching
// allocates nothing.
// A thread that runs out of work (a worker between jobs, the caller waiting for the last
// index) first watches for more for a short while, then sleeps in the kernel on an atomic
// word: a frame's passes follow each other within that while, so the workers join each
// one at once instead of paying a wake-up per pass, and an idle pool still costs nothing.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class JobPool {
 public:
  // threadCount counts the calling thread: 1 runs everything inline.
  explicit JobPool(int threadCount);
  ~JobPool();
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  int ThreadCount() const { return static_cast<int>(m_Workers.size()) + 1; }

  // body(int index) for every index in [0, count), in any order and on any thread. A call
  // made from inside a body runs inline; calls from two threads at once take turns.
  template <class Body>
  void ParallelFor(int count, Body&& body) {
    auto trampoline = [](void* ctx, int i) { (*static_cast<std::remove_reference_t<Body>*>(ctx))(i); };
    Run(count, trampoline, const_cast<void*>(static_cast<const void*>(&body)));
  }

  // One per process, sized to the machine.
  static JobPool& Shared();

  // While one of these lives, threads out of work keep watching instead of falling asleep:
  // a frame's drawing holds one from its first pass to its last. On a busy machine the
  // system now and then gives a core to another process for a while; a thread that slept
  // meanwhile is woken late, often after the next pass is over, and the passes of the
  // frame then run on fewer threads. Held, the pool never pays those wake-ups within the
  // frame, and still sleeps once the frame is drawn.
  class KeepAwake {
   public:
    explicit KeepAwake(JobPool& pool) : m_Pool(pool) { m_Pool.m_Held.fetch_add(1, std::memory_order_relaxed); }
    ~KeepAwake() { m_Pool.m_Held.fetch_sub(1, std::memory_order_relaxed); }
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

   private:
    JobPool& m_Pool;
  };

 private:
  using Fn = void (*)(void*, int);
  // How long a thread out of work watches for more before it sleeps.
  static constexpr int kWatchMicroseconds = 100;
  void Run(int count, Fn fn, void* ctx);
  void RunBatch(int count, Fn fn, void* ctx);
  void WorkerLoop();
  // Claims and runs indices of job `generation` until none are left, from the front of
  // what is left or (fromEnd) from its end.
  void Work(uint64_t generation, bool fromEnd);

  std::vector<std::thread> m_Workers;
  std::mutex m_DispatchMutex;  // one ParallelFor at a time
  // Generation, index count and next index of the current job in one word, so a late
  // worker can never claim an index of a job it did not see start.
  // Each of the three words has a cache line of its own: a thread watching one does not
  // slow the others' claims.
  alignas(64) std::atomic<uint64_t> m_Ticket{0};
  // Bumped for every job and at shutdown; idle workers sleep on it.
  alignas(64) std::atomic<uint32_t> m_Wake{0};
  // Indices of the current job finished; the caller sleeps on it for the last one.
  alignas(64) std::atomic<int> m_Done{0};
  alignas(64) std::atomic<bool> m_Quit{false};
  std::atomic<int> m_Held{0};  // KeepAwake scopes alive
  uint64_t m_Generation = 0;
  Fn m_Fn = nullptr;
  void* m_Ctx = nullptr;
  int m_Count = 0;
};

}  // namespace engine
