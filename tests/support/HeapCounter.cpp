#include "support/HeapCounter.h"

#if defined(__SANITIZE_ADDRESS__)

namespace heap_counter {
bool Available() { return false; }
void Start() {}
long Stop() { return 0; }
}  // namespace heap_counter

#else

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "engine/storage/SaveWriter.h"

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Count{0};
bool g_Probing = false;
}  // namespace

// Weak, so another test helper listening at malloc cannot break the link; whichever
// definition the linker keeps, Available() checks that this one is the one in use.
extern "C" void* __libc_malloc(std::size_t size) noexcept;
extern "C" [[gnu::weak]] void* malloc(std::size_t size) noexcept {
  if (g_Counting.load(std::memory_order_relaxed)) {
    g_Count.fetch_add(1, std::memory_order_relaxed);
    // Run under a debugger with this set to stop at the allocation.
    if (!g_Probing && std::getenv("SPINDLE_TRAP_ALLOC")) __builtin_trap();
  }
  return __libc_malloc(size);
}

namespace heap_counter {

bool Available() {
  // Through a volatile pointer so the compiler cannot drop the pair.
  void* (*volatile allocate)(std::size_t) = &std::malloc;
  g_Probing = true;
  Start();
  void* probe = allocate(24);
  const long seen = Stop();
  g_Probing = false;
  std::free(probe);
  return seen == 1;
}

void Start() {
  // The save writer thread allocates as it writes: a save handed over before the count
  // starts is no part of what is counted.
  engine::SaveWriter::WaitAll();
  g_Count = 0;
  g_Counting = true;
}

long Stop() {
  g_Counting = false;
  return g_Count.load();
}

}  // namespace heap_counter

#endif
