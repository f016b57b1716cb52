#pragma once
// A sound in memory: mono float samples, normally at 44100 Hz. Clips are shared and
// never change once made, so a voice can hold one while it plays.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Non-finite samples are bad data: they are logged and replaced with silence. A rate
  // of zero or less is logged and read as 44100.
  AudioClip(std::string name, std::vector<float> samples, int frequency = kSampleRate);
  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                 int frequency = kSampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
  }

  const std::string& name() const { return m_Name; }
  std::span<const float> samples() const { return m_Samples; }
  int sampleCount() const { return static_cast<int>(m_Samples.size()); }
  int frequency() const { return m_Frequency; }
  float length() const { return static_cast<float>(m_Samples.size()) / static_cast<float>(m_Frequency); }

 private:
  std::string m_Name;
  std::vector<float> m_Samples;
  int m_Frequency;
};

}  // namespace engine
