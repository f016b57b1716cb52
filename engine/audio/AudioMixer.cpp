/*
 * Moves each active voice of the registered sources through its clip by a fractional step per
 * output frame, either adding interpolated samples to a buffer (Mix) or only moving the position
 * (Advance). Both retire a voice that runs out by clearing its active flag and dropping its clip.
 * Sources are held as raw pointers, so each must be removed before it is destroyed.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// clamp alone would let NaN through, and it would spread to every sample summed with it.
float UnitGain(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Moves a voice on by `frames` without sound; returns false when it ran out (and did not loop).
bool KeepTime(AudioSource::Voice& v, double step, int frames, double size) {
  // A looping 500-sample clip at position 100, moved 1024 frames at step 0.5, reaches 612 and
  // wraps to 112.
  v.position += step * frames;
  if (v.position < size) return true;
  if (!v.loop) return false;
  v.position = std::fmod(v.position, size);
  return true;
}

// Adds one voice into `out`; returns false when it ran out (and did not loop).
bool MixVoice(AudioSource::Voice& v, float gain, double step, float* out, int frames, int channels) {
  const std::span<const float> s = v.clip->samples();
  const double size = static_cast<double>(s.size());
  if (size == 0) return false;
  // Silent voices keep time so they still end when they should.
  if (gain == 0.0f || step == 0.0) return KeepTime(v, step, frames, size);
  double pos = v.position;
  const size_t last = s.size() - 1;
  for (int f = 0; f < frames; ++f) {
    // Checked before each read, as the last step may have passed the end; fmod also copes with a
    // step longer than the clip.
    if (pos >= size) {
      if (!v.loop) {
        v.position = pos;
        return false;
      }
      pos = std::fmod(pos, size);
    }
    const size_t i = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i));
    // Past the last sample a loop blends towards its first one, while a single play falls towards
    // silence.
    const float next = i < last ? s[i + 1] : (v.loop ? s[0] : 0.0f);
    const float sample = (s[i] + (next - s[i]) * frac) * gain;
    float* o = out + static_cast<ptrdiff_t>(f) * channels;
    for (int c = 0; c < channels; ++c) o[c] += sample;
    pos += step;
  }
  v.position = pos;
  // Ends a voice that finished exactly with this buffer, so it does not report playing until the
  // next Mix. A loop keeps its overshoot and wraps on the next call.
  if (pos >= size && !v.loop) return false;
  return true;
}

}  // namespace

AudioMixer& AudioMixer::Default() {
  // Never destroyed, so sources freed during exit can still leave it.
  static auto* mixer = new AudioMixer();
  return *mixer;
}

AudioMixer::AudioMixer() { m_Sources.reserve(64); }

void AudioMixer::SetFormat(int sampleRate, int channels) {
  // m_Rate divides every step, so zero must not get in.
  if (sampleRate <= 0 || channels < 1 || channels > 2) {
    Log::Error("audio: unsupported output format " + std::to_string(sampleRate) + " Hz, " + std::to_string(channels) +
               " channels; keeping " + std::to_string(m_Rate) + " Hz, " + std::to_string(m_Channels));
    return;
  }
  m_Rate = sampleRate;
  m_Channels = channels;
}

void AudioMixer::Add(AudioSource* source) {
  // A source listed twice would be mixed twice and run at double speed.
  if (std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end()) m_Sources.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
  auto it = std::find(m_Sources.begin(), m_Sources.end(), source);
  if (it != m_Sources.end()) m_Sources.erase(it);
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(m_Channels);
  std::fill(out, out + count, 0.0f);
  const float master = UnitGain(masterVolume);
  for (AudioSource* src : m_Sources) {
    const float gain = src->mute ? 0.0f : UnitGain(src->volume) * master;
    // A negative or non-finite pitch counts as 0, which holds the voice where it is.
    const double speed = std::isfinite(src->pitch) && src->pitch > 0 ? src->pitch : 0.0;
    auto play = [&](AudioSource::Voice& v) {
      if (!v.active || !v.clip) return;
      // A 22050 Hz clip at pitch 1 steps 0.5 samples per frame at 44100 Hz output, so it keeps its
      // own length.
      const double step = speed * v.clip->frequency() / m_Rate;
      if (!MixVoice(v, gain * (std::isfinite(v.gain) ? std::max(v.gain, 0.0f) : 0.0f), step, out, frames, m_Channels)) {
        v.active = false;
        v.clip.reset();
      }
    };
    play(src->mainVoice());
    for (AudioSource::Voice& v : src->oneShots()) play(v);
  }
  // Clamped only after every voice is in, so loud voices of opposite sign can still cancel.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  for (AudioSource* src : m_Sources) {
    const double speed = std::isfinite(src->pitch) && src->pitch > 0 ? src->pitch : 0.0;
    auto advance = [&](AudioSource::Voice& v) {
      if (!v.active || !v.clip) return;
      const double size = static_cast<double>(v.clip->samples().size());
      // Size is tested first, because a looping empty clip would reach fmod with zero and get a
      // NaN position.
      if (size == 0 || !KeepTime(v, speed * v.clip->frequency() / m_Rate, frames, size)) {
        v.active = false;
        v.clip.reset();
      }
    };
    advance(src->mainVoice());
    for (AudioSource::Voice& v : src->oneShots()) advance(v);
  }
}

}  // namespace engine
