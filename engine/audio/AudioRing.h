#pragma once
// Hands mixed samples from the game thread to the audio callback without a lock: one
// writer, one reader, a power-of-two buffer sized once.
#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {

class AudioRing {
 public:
  // Holds at least `capacity` floats.
  explicit AudioRing(size_t capacity);

  // Writer side. Returns how many floats fitted.
  size_t Push(const float* data, size_t count);
  // Reader side. Returns how many floats were there to take.
  size_t Pop(float* out, size_t count);
  size_t Available() const;  // floats waiting
  size_t Free() const { return m_Size - Available(); }
  size_t Capacity() const { return m_Size; }

 private:
  std::unique_ptr<float[]> m_Data;
  size_t m_Size;
  size_t m_Mask;
  std::atomic<size_t> m_Read{0};
  std::atomic<size_t> m_Write{0};
};

}  // namespace engine
