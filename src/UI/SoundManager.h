#pragma once
#include "Game/Singleton.h"
#include "engine/animation/Tween.h"

namespace engine {
class AudioSource;
}
struct WoodSoundData;

// The cutting sound: plays while a tool is in the wood (in the sound cohort, with sound
// on) and fades out when the tool leaves the wood or the finger lifts.
class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr const char* kSoundActive = "SoundActive";
  engine::AudioSource* source = nullptr;
  static bool IsSoundOn();

 protected:
  void OnSingletonAwake() override;

 private:
  void OnTouched(const WoodSoundData* data);
  void FadeOut();
  engine::TweenPtr m_Fade;
};
