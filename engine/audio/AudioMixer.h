#pragma once
// Sums every playing source into an interleaved float buffer at the output's rate. It
// runs on the game thread (the device pumps it once per frame) so sources need no
// locking; the device hands the result to its audio thread.
#include <vector>

namespace engine {

class AudioSource;

class AudioMixer {
 public:
  // The mixer sources join when they are enabled.
  static AudioMixer& Default();

  AudioMixer();
  // Output sample rate and channel count (1 or 2); the device sets these when it opens.
  void SetFormat(int sampleRate, int channels);
  int sampleRate() const { return m_Rate; }
  int channels() const { return m_Channels; }

  // Writes frames * channels() floats, clamped to [-1, 1], and advances every voice.
  void Mix(float* out, int frames);
  // Advances every voice by `frames` as Mix would, without making any sound: for outputs
  // nobody hears, so sounds still start and end in game time.
  void Advance(int frames);

  // Scales everything; 0 mutes the game (sources keep their place).
  float masterVolume = 1;

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  int sourceCount() const { return static_cast<int>(m_Sources.size()); }

 private:
  std::vector<AudioSource*> m_Sources;
  int m_Rate = 44100;
  int m_Channels = 2;
};

}  // namespace engine
