#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChunkFrames = 512;
constexpr int kRingFrames = 16384;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio system, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice(mixer));
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = dev.get();
  // Opened paused: the callback cannot run before the device is complete.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (id == 0) {
    Log::Warning(std::string("audio: no output device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  dev->m_Id = id;
  // Two callbacks' worth plus a frame at 30 fps keeps the callback fed through a slow frame.
  const int ahead = 2 * std::max<int>(have.samples, kChunkFrames) + have.freq / 30;
  dev->m_AheadFrames = std::min(ahead, kRingFrames - kChunkFrames);
  mixer.SetFormat(have.freq, 2);
  SDL_PauseAudioDevice(id, 0);
  return dev;
}

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer)
    : AudioDevice(mixer),
      m_Ring(static_cast<size_t>(kRingFrames) * 2),
      m_Scratch(std::make_unique<float[]>(static_cast<size_t>(kChunkFrames) * 2)) {}

SdlAudioDevice::~SdlAudioDevice() {
  if (m_Id == 0) return;
  SDL_CloseAudioDevice(m_Id);  // waits for a running callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pump(double) {
  // Mixing is driven by how much the output has used, not by the frame's length, so the
  // queue neither drifts nor grows.
  const size_t chunk = static_cast<size_t>(kChunkFrames) * static_cast<size_t>(m_Channels);
  const size_t target = static_cast<size_t>(m_AheadFrames) * static_cast<size_t>(m_Channels);
  while (m_Ring.Available() < target && m_Ring.Free() >= chunk) {
    m_Mixer.Mix(m_Scratch.get(), kChunkFrames);
    m_Ring.Push(m_Scratch.get(), chunk);
    m_FramesMixed += kChunkFrames;
  }
}

void SdlAudioDevice::Pull(float* out, int frames, void* device) {
  auto* self = static_cast<SdlAudioDevice*>(device);
  const size_t want = static_cast<size_t>(frames) * static_cast<size_t>(self->m_Channels);
  const size_t got = self->m_Ring.Pop(out, want);
  if (got < want) {
    std::memset(out + got, 0, (want - got) * sizeof(float));
    self->m_Underruns.fetch_add(static_cast<int64_t>((want - got) / static_cast<size_t>(self->m_Channels)),
                                std::memory_order_relaxed);
  }
  self->m_Played.fetch_add(static_cast<int64_t>(got / static_cast<size_t>(self->m_Channels)),
                           std::memory_order_relaxed);
}

void SdlAudioDevice::Callback(void* device, unsigned char* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(device);
  Pull(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * self->m_Channels), self);
}

}  // namespace engine
