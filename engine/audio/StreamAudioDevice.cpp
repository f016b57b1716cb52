#include "engine/audio/StreamAudioDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {
constexpr int kChannels = 2;
constexpr int kChunkFrames = 512;
constexpr int kRingFrames = 16384;
}  // namespace

StreamAudioDevice::StreamAudioDevice(AudioMixer& mixer, int sampleRate, int callbackFrames)
    : AudioDevice(mixer),
      m_Ring(static_cast<size_t>(kRingFrames) * kChannels),
      m_Scratch(std::make_unique<float[]>(static_cast<size_t>(kChunkFrames) * kChannels)) {
  Configure(sampleRate, callbackFrames);
}

void StreamAudioDevice::Configure(int sampleRate, int callbackFrames) {
  m_Mixer.SetFormat(sampleRate, kChannels);
  // Two callbacks' worth plus a frame at 30 fps keeps the callback fed through a slow frame.
  const int ahead = 2 * std::max(callbackFrames, kChunkFrames) + std::max(sampleRate, 1) / 30;
  m_AheadFrames = std::min(ahead, kRingFrames - kChunkFrames);
}

void StreamAudioDevice::Pump(double) {
  // Mixing follows how much the output has used, not the frame's length, so the queue
  // neither drifts nor grows.
  const size_t chunk = static_cast<size_t>(kChunkFrames) * kChannels;
  const size_t target = static_cast<size_t>(m_AheadFrames) * kChannels;
  while (m_Ring.Available() < target && m_Ring.Free() >= chunk) {
    m_Mixer.Mix(m_Scratch.get(), kChunkFrames);
    m_Ring.Push(m_Scratch.get(), chunk);
    m_FramesMixed += kChunkFrames;
  }
}

void StreamAudioDevice::Pull(float* out, int frames, void* device) {
  auto* self = static_cast<StreamAudioDevice*>(device);
  if (!self || !out || frames <= 0) return;
  const size_t want = static_cast<size_t>(frames) * kChannels;
  const size_t got = self->m_Ring.Pop(out, want);
  if (got < want) {
    std::memset(out + got, 0, (want - got) * sizeof(float));
    self->m_Underruns.fetch_add(static_cast<int64_t>((want - got) / kChannels), std::memory_order_relaxed);
  }
  self->m_Played.fetch_add(static_cast<int64_t>(got / kChannels), std::memory_order_relaxed);
}

}  // namespace engine
