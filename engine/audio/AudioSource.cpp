/*
 * Sets up voices and leaves moving them to the mixer, which also clears a voice that runs out.
 * Enabling joins the default mixer and disabling leaves it, so play calls are refused in between.
 * Play reuses the one main voice, while PlayOneShot takes a slot from a fixed array.
 */
#include "engine/audio/AudioSource.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

// The mixer holds a raw pointer, so it must be gone by now; removing a source that already left
// does nothing.
AudioSource::~AudioSource() { AudioMixer::Default().Remove(this); }

void AudioSource::Start() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() { AudioMixer::Default().Add(this); }

// A disabled source falls silent, as on the phone engines.
void AudioSource::OnDisable() {
  Stop();
  AudioMixer::Default().Remove(this);
}

void AudioSource::OnDestroy() { AudioMixer::Default().Remove(this); }

// The mixer only hears enabled sources: a voice started on a disabled one would never
// advance and would report playing for ever.
bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("audio: ") + what + " on disabled source '" + gameObject().name() + "' ignored");
  return false;
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("audio: Play on '" + gameObject().name() + "' with no clip");
    return;
  }
  if (!CanPlay("Play")) return;
  // The voice keeps its own clip reference and copy of loop, so changing those fields later leaves
  // the current sound alone.
  m_Main.clip = clip;
  m_Main.position = 0;
  m_Main.gain = 1;
  m_Main.loop = loop;
  m_Main.active = true;
}

void AudioSource::Stop() {
  m_Main.active = false;
  m_Main.clip.reset();
  for (Voice& v : m_OneShots) {
    v.active = false;
    v.clip.reset();
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot) {
    Log::Warning("audio: PlayOneShot on '" + gameObject().name() + "' with no clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  Voice* slot = nullptr;
  double leastLeft = 0;
  for (Voice& v : m_OneShots) {
    if (!v.active) {
      slot = &v;
      break;
    }
    // Measured in clip samples, not seconds: with every slot busy, a voice with 300 left is
    // replaced before one with 5000. A free slot found later still wins.
    const double left = static_cast<double>(v.clip->sampleCount()) - v.position;
    if (!slot || left < leastLeft) {
      slot = &v;
      leastLeft = left;
    }
  }
  slot->clip = std::move(shot);
  slot->position = 0;
  slot->gain = volumeScale;
  slot->loop = false;
  slot->active = true;
}

bool AudioSource::isPlaying() const {
  if (m_Main.active) return true;
  for (const Voice& v : m_OneShots)
    if (v.active) return true;
  return false;
}

float AudioSource::time() const {
  if (!m_Main.active || !m_Main.clip) return 0;
  // This is clip time, so at pitch 2 it runs twice as fast as the clock.
  return static_cast<float>(m_Main.position / m_Main.clip->frequency());
}

}  // namespace engine
