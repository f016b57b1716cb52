#pragma once
// An output fed by a callback on another thread (SDL's audio thread, say). The game
// thread keeps a little mixed audio queued ahead in a lock-free ring; the callback only
// copies from it, and plays silence if the game falls behind rather than waiting.
// SdlAudioDevice opens its own SDL device on top of this; a window that already owns
// an audio device can hand Pull to it instead.
#include <atomic>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRing.h"

namespace engine {

class StreamAudioDevice : public AudioDevice {
 public:
  // Interleaved stereo at `sampleRate`; `callbackFrames` is the most the callback asks
  // for at once.
  StreamAudioDevice(AudioMixer& mixer, int sampleRate, int callbackFrames);

  const char* name() const override { return "stream"; }
  void Pump(double seconds) override;
  // Frames the callback wanted but the ring did not have.
  int64_t underrunFrames() const { return m_Underruns.load(std::memory_order_relaxed); }
  // Frames the callback has taken so far.
  int64_t framesPlayed() const { return m_Played.load(std::memory_order_relaxed); }

  // The callback side, any thread: fills `frames` interleaved stereo frames.
  // `device` is the StreamAudioDevice.
  static void Pull(float* out, int frames, void* device);

 protected:
  // For a device that learns its real format only after opening.
  void Configure(int sampleRate, int callbackFrames);

 private:
  int m_AheadFrames = 0;  // how far ahead the game thread mixes
  AudioRing m_Ring;
  std::unique_ptr<float[]> m_Scratch;
  std::atomic<int64_t> m_Underruns{0};
  std::atomic<int64_t> m_Played{0};
};

}  // namespace engine
