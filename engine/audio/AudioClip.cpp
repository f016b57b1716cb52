/*
 * Takes over a clip's name and samples and repairs bad input once, so that readers can divide by
 * the rate and sum the samples without checking either.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_Frequency(frequency) {
  if (m_Frequency <= 0) {
    Log::Warning("audio: clip '" + m_Name + "' has sample rate " + std::to_string(frequency) + ", using 44100");
    m_Frequency = kSampleRate;
  }
  // Counted so that one warning covers the whole clip.
  int bad = 0;
  for (float& s : m_Samples)
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
  if (bad > 0)
    Log::Warning("audio: clip '" + m_Name + "' had " + std::to_string(bad) + " non-finite samples, silenced");
}

}  // namespace engine
