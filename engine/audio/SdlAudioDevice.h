#pragma once
// Sound through SDL. The game thread keeps a little mixed audio queued ahead in a
// lock-free ring; SDL's callback only copies from it, and plays silence if the game
// falls behind rather than waiting.
#include <atomic>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRing.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  // Null, after one logged warning, when SDL has no audio output to give.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer);
  ~SdlAudioDevice() override;

  const char* name() const override { return "sdl"; }
  void Pump(double seconds) override;
  // Frames the callback wanted but the ring did not have.
  int64_t underrunFrames() const { return m_Underruns.load(std::memory_order_relaxed); }
  // Frames the callback has taken so far.
  int64_t framesPlayed() const { return m_Played.load(std::memory_order_relaxed); }

  // The pull side, also usable as a callback for a device opened elsewhere:
  // fills `frames` frames of the mixer's channel count.
  static void Pull(float* out, int frames, void* device);

 private:
  explicit SdlAudioDevice(AudioMixer& mixer);
  static void Callback(void* self, unsigned char* stream, int bytes);

  unsigned m_Id = 0;
  int m_Channels = 2;  // asked for without allowing changes, so SDL converts if it must
  int m_AheadFrames = 0;  // how far ahead the game thread mixes
  AudioRing m_Ring;
  std::unique_ptr<float[]> m_Scratch;
  std::atomic<int64_t> m_Underruns{0};
  std::atomic<int64_t> m_Played{0};
};

}  // namespace engine
