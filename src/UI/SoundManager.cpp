/*
 * Loops one cutting sound, driven by events: a touch of the wood starts it, and losing contact or
 * lifting the finger fades it out. The fade tween is the state the handlers share, since a new
 * touch has to finish it before the sound can start again.
 */
#include "UI/SoundManager.h"

#include "Game/ABTestManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/DragReader.h"
#include "Lathe/Wood.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Settings.h"

bool SoundManager::IsSoundOn() { return engine::Settings::GetInt(kSoundActive, 1) == 1; }

void SoundManager::OnSingletonAwake() {
  if (!engine::Settings::HasKey(kSoundActive)) engine::Settings::SetInt(kSoundActive, 1);
  if (!source) source = gameObject().GetComponent<engine::AudioSource>();
  Track(Wood::EventOnIntersectionSound.Subscribe([this](const WoodSoundData* d) { OnTouched(d); }));
  Track(AvatarMovement::EventOnNoIntersection.Subscribe([this] { FadeOut(); }));
  Track(DragReader::EventOnPointerUp.Subscribe([this] { FadeOut(); }));
}

void SoundManager::OnTouched(const WoodSoundData* data) {
  if (m_Fade && m_Fade->IsActive()) m_Fade->Complete();  // ends the fade, which stops the sound
  // Touches that arrive while the loop plays change nothing. A touch during a fade gets past this
  // test because completing the fade has just stopped the source.
  if (!source || !data || !data->sound || source->isPlaying()) return;
  if (!ABTestManager::Get().TestingSound || !IsSoundOn()) return;
  source->clip = data->sound;
  source->volume = data->volume;
  source->loop = true;
  source->Play();
}

void SoundManager::FadeOut() {
  if (!source || !source->isPlaying()) return;
  // A second fade-out replaces the first and continues from the current volume, so there is no
  // jump.
  if (m_Fade) m_Fade->Kill();
  // The callbacks go through a handle because the source may be gone before the fade ends.
  auto handle = source->HandleOf(source);
  const float from = source->volume;
  m_Fade = engine::Tweens::Float(from, 0, 0.2f, [handle](float v) {
    if (auto* s = handle.Get()) s->volume = v;
  });
  m_Fade->SetOwner(LifeToken()).OnComplete([handle] {
    if (auto* s = handle.Get()) s->Stop();
  });
}
