#pragma once
// Plays clips from an object: one main clip (Play/Stop, optionally looping) plus a few
// overlapping one-shots. The mixer reads enabled sources when it mixes; nothing here
// runs on the audio thread.
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioSource : public Component {
 public:
  // One-shots beyond this many at once replace the one nearest its end.
  static constexpr int kMaxOneShots = 8;

  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 0 holds still
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // Starts `clip` from its beginning (again, if it was playing).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `shot` once over whatever else is playing, at volume * volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);
  // The main clip or any one-shot is sounding.
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  ~AudioSource() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float gain = 1;
    bool loop = false;
    bool active = false;
  };
  // For the mixer.
  Voice& mainVoice() { return m_Main; }
  std::array<Voice, kMaxOneShots>& oneShots() { return m_OneShots; }

 private:
  bool CanPlay(const char* what) const;
  Voice m_Main;
  std::array<Voice, kMaxOneShots> m_OneShots;
};

}  // namespace engine
