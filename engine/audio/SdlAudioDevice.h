#pragma once
// Sound through an SDL audio device of its own, fed through the stream device's ring.
#include <memory>

#include "engine/audio/StreamAudioDevice.h"

namespace engine {

class SdlAudioDevice : public StreamAudioDevice {
 public:
  // Null, after one logged warning, when SDL has no audio output to give.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer);
  ~SdlAudioDevice() override;

  const char* name() const override { return "sdl"; }

 private:
  explicit SdlAudioDevice(AudioMixer& mixer) : StreamAudioDevice(mixer, 44100, 1024) {}
  static void Callback(void* self, unsigned char* stream, int bytes);
  unsigned m_Id = 0;
};

}  // namespace engine
