#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio system, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice(mixer));
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;  // no channel change allowed: SDL converts if the hardware differs
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = static_cast<StreamAudioDevice*>(dev.get());  // the type Pull reads back
  // Opened paused: the callback cannot run before the device is configured.
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (id == 0) {
    Log::Warning(std::string("audio: no output device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  dev->m_Id = id;
  dev->Configure(have.freq, have.samples);
  SDL_PauseAudioDevice(id, 0);
  return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (m_Id == 0) return;
  SDL_CloseAudioDevice(m_Id);  // waits for a running callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  Pull(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), self);
}

}  // namespace engine
