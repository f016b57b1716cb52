/*
 * Copies floats through a circular buffer with two counters that only count up: their difference
 * is what waits, and masking one gives its place in the buffer. Each side stores only its own
 * counter, after its copy and with release order. The other side loads it with acquire, so it
 * never sees a count ahead of the samples or the room it stands for.
 */
#include "engine/audio/AudioRing.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
size_t NextPowerOfTwo(size_t n) {
  size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}
}  // namespace

AudioRing::AudioRing(size_t capacity)
    : m_Data(std::make_unique<float[]>(NextPowerOfTwo(std::max<size_t>(capacity, 2)))),
      m_Size(NextPowerOfTwo(std::max<size_t>(capacity, 2))),
      m_Mask(m_Size - 1) {}

size_t AudioRing::Available() const {
  return m_Write.load(std::memory_order_acquire) - m_Read.load(std::memory_order_acquire);
}

size_t AudioRing::Push(const float* data, size_t count) {
  const size_t write = m_Write.load(std::memory_order_relaxed);
  const size_t read = m_Read.load(std::memory_order_acquire);
  const size_t n = std::min(count, m_Size - (write - read));
  // With size 8, write at 14 and n of 4, at is 6: two floats fill the end and two go to the front.
  const size_t at = write & m_Mask, first = std::min(n, m_Size - at);
  std::memcpy(m_Data.get() + at, data, first * sizeof(float));
  std::memcpy(m_Data.get(), data + first, (n - first) * sizeof(float));
  m_Write.store(write + n, std::memory_order_release);
  return n;
}

size_t AudioRing::Pop(float* out, size_t count) {
  const size_t read = m_Read.load(std::memory_order_relaxed);
  const size_t write = m_Write.load(std::memory_order_acquire);
  const size_t n = std::min(count, write - read);
  const size_t at = read & m_Mask, first = std::min(n, m_Size - at);
  std::memcpy(out, m_Data.get() + at, first * sizeof(float));
  std::memcpy(out + first, m_Data.get(), (n - first) * sizeof(float));
  m_Read.store(read + n, std::memory_order_release);
  return n;
}

}  // namespace engine
