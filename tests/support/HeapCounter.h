#pragma once
// Counts heap allocations made anywhere in the process between Start and Stop, for the
// "nothing allocated per frame" checks. It listens at malloc, below any replacement of
// operator new, so it works beside other counting allocators in this binary. Address
// sanitizer builds own malloc themselves; there the count is unavailable.
namespace heap_counter {

bool Available();
// Waits first for the saves already handed to the save writer thread.
void Start();
// Allocations since Start.
long Stop();

}  // namespace heap_counter
