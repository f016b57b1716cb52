#pragma once
// Where the mixed sound goes. The game pumps the device once per frame on its own
// thread; the device mixes what its output will need next.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual const char* name() const = 0;
  virtual bool isNull() const { return false; }
  // Main thread, once per frame, with the frame's real duration.
  virtual void Pump(double seconds) = 0;
  // Frames the mixer has produced for this device so far.
  int64_t framesMixed() const { return m_FramesMixed; }

 protected:
  explicit AudioDevice(AudioMixer& mixer) : m_Mixer(mixer) {}
  AudioMixer& m_Mixer;
  int64_t m_FramesMixed = 0;
};

// Headless runs: mixes as much as the frame's time would have played and throws it
// away, so sources start and end exactly as they would with a speaker.
class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(AudioMixer& mixer);
  const char* name() const override { return "null"; }
  bool isNull() const override { return true; }
  void Pump(double seconds) override;
  // The last block mixed, for tests that listen.
  const std::vector<float>& lastBlock() const { return m_Block; }

 private:
  std::vector<float> m_Block;
  double m_Owed = 0;  // frames not yet mixed, carried between frames
};

// The SDL output when `wantSound`, falling back to the null device (logged once) when
// there is no usable audio output.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, bool wantSound);

}  // namespace engine
