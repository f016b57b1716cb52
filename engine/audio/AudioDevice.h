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

// Headless runs: moves sources on by as much as the frame's time would have played, so
// they start and end exactly as they would with a speaker. A listening device also mixes
// that sound (and throws it away but for the last block); a deaf one only keeps time,
// which costs next to nothing.
class NullAudioDevice : public AudioDevice {
 public:
  enum class Output { Listening, Deaf };
  explicit NullAudioDevice(AudioMixer& mixer, Output output = Output::Listening);
  const char* name() const override { return "null"; }
  bool isNull() const override { return true; }
  void Pump(double seconds) override;
  // The last block mixed, for tests that listen; silence on a deaf device.
  const std::vector<float>& lastBlock() const { return m_Block; }

 private:
  Output m_Output;
  std::vector<float> m_Block;
  double m_Owed = 0;  // frames not yet mixed, carried between frames
};

// The SDL output when `wantSound`, falling back to a deaf null device (logged once) when
// there is no usable audio output.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, bool wantSound);

}  // namespace engine
