/*
 * Turns each frame's duration into whole output frames at the mixer's rate and carries the
 * fraction to the next call, so rounding loses no time. The null device mixes those frames in
 * blocks or only advances the voices, and it also stands in when SDL gives no device.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {
namespace {
constexpr int kBlockFrames = 1024;
}  // namespace

NullAudioDevice::NullAudioDevice(AudioMixer& mixer, Output output) : AudioDevice(mixer), m_Output(output) {
  m_Block.resize(static_cast<size_t>(kBlockFrames) * 2);
}

void NullAudioDevice::Pump(double seconds) {
  // The negated test also turns away NaN, which would otherwise stay in m_Owed for good.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  // A stall (a debugger, a long load) should not replay minutes of sound in one go.
  m_Owed += std::min(seconds, 1.0) * m_Mixer.sampleRate();
  if (m_Output == Output::Deaf) {
    // At 44100 Hz, 0.0167 s owes 736.47 frames: 736 are advanced and 0.47 waits.
    const auto frames = static_cast<int>(std::floor(m_Owed));
    m_Mixer.Advance(frames);
    m_FramesMixed += frames;
    m_Owed -= frames;
    return;
  }
  const size_t need = static_cast<size_t>(kBlockFrames) * static_cast<size_t>(m_Mixer.channels());
  if (m_Block.size() < need) m_Block.resize(need);
  while (m_Owed >= 1) {
    const int frames = static_cast<int>(std::min<double>(m_Owed, kBlockFrames));
    m_Mixer.Mix(m_Block.data(), frames);
    m_FramesMixed += frames;
    m_Owed -= frames;
  }
}

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, bool wantSound) {
  if (wantSound)
    if (auto sdl = SdlAudioDevice::Open(mixer)) return sdl;
  return std::make_unique<NullAudioDevice>(mixer, NullAudioDevice::Output::Deaf);
}

}  // namespace engine
